#pragma once
// The one error a refused scene or template file raises: "file: /Object/Path: Type.field: what".
#include <string>

#include "engine/core/errors.hpp"

namespace tw {

class SceneFileError : public SceneSetupError {
public:
    /// `where` is the object path and, when a field is at fault, ": Type.field[i]" after it; empty
    /// for problems of the file as a whole.
    SceneFileError(std::string file, std::string where, const std::string& what)
        : SceneSetupError(file + ": " + (where.empty() ? "" : where + ": ") + what), file_(std::move(file)), where_(std::move(where)) {}

    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

private:
    std::string file_;
    std::string where_;
};

}  // namespace tw
