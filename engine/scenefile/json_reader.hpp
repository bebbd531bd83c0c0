#pragma once
// Reading the content folder's JSON files (scenes, templates, animator controllers): the files of
// a subfolder, a file parsed with its name checked, and checked access to the values in it. Every
// problem is a SceneFileError naming the file, where in it and what is wrong.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

/// The .json files directly in `dir`, in name order; none when `dir` is missing.
std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir);

/// The parsed `file`, which must be an object with a non-empty string under `key` ("scene",
/// "template", "controller"); that string goes to `name`. Throws SceneFileError when the file
/// cannot be read, is not JSON (within the limits of bounded_json.hpp) or lacks its name.
std::shared_ptr<const nlohmann::json> readContentFile(const std::string& file, const char* key, std::string& name);

/// Checked reads of one file's values; `where` locates the value in messages.
class JsonReader {
public:
    explicit JsonReader(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const;
    /// Refuses `o` unless it is an object whose keys are all among `keys` and `extraKeys`.
    void checkKeys(const nlohmann::json& o, const std::string& where, std::initializer_list<const char*> keys,
                   std::initializer_list<const char*> extraKeys = {}) const;
    /// `j` (the value of `key`) as a string, a flag or a number (within float range); refused
    /// when it is not one.
    std::string text(const nlohmann::json& j, const std::string& where, const char* key) const;
    bool flag(const nlohmann::json& j, const std::string& where, const char* key) const;
    double number(const nlohmann::json& j, const std::string& where, const char* key) const;
    /// The list under `key` of `o` (none when absent).
    const nlohmann::json& list(const nlohmann::json& o, const char* key, const std::string& where) const;

protected:
    const std::string& file_;
};

}  // namespace tw
