#pragma once
// A scene or template file of the content folder, registered by its name and parsed when first
// built: start-up reads only the names (the top-level "scene" or "template" key, usually the
// first), and a run parses just the files it loads. A file that turns out broken when parsed is
// refused then, with the same SceneFileError as at registration; `tidewater check` builds every
// file, so it still finds each of them.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tw {

class ContentFile {
public:
    /// Reads the name of `file`: the non-empty string under `key` ("scene", "template") of the
    /// object it holds, reading no further than that key. Throws SceneFileError when the file
    /// cannot be read, is not a JSON object up to there or lacks its name.
    static std::shared_ptr<ContentFile> open(std::string file, const char* key);

    /// The name read when the file was opened.
    const std::string& name() const { return name_; }
    /// The file, as named in messages.
    const std::string& file() const { return file_; }
    /// The file's contents, parsed on the first call and kept. Throws SceneFileError as
    /// readContentFile does (then the next call tries again), and when the file no longer holds
    /// the name it was registered by.
    const nlohmann::json& doc() const;
    /// True once the contents have been parsed.
    bool parsed() const { return doc_ != nullptr; }

private:
    ContentFile(std::string file, const char* key, std::string name) : file_(std::move(file)), key_(key), name_(std::move(name)) {}

    std::string file_;
    const char* key_;
    std::string name_;
    mutable std::shared_ptr<const nlohmann::json> doc_;
};

}  // namespace tw
