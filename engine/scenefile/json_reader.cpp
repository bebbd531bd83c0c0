/*
 * Lists a folder's JSON files, parses one file and checks its name, and reads typed values out of
 * a parsed document. Problems found in a file's contents, whether by the parser or by a typed
 * read, end as a SceneFileError that carries the file. The typed reads share fail, which throws,
 * so a caller gets back a value of the right kind or nothing.
 */
#include "engine/scenefile/json_reader.hpp"

#include <algorithm>
#include <fstream>

#include "engine/scenefile/bounded_json.hpp"
#include "engine/scenefile/field_reader.hpp"
#include "engine/scenefile/scene_file_error.hpp"

namespace tw {

using nlohmann::json;

// The error_code overload turns a missing folder into false instead of an exception, which gives
// the empty list.
std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no specified order. Sorting fixes the order of registration, and so
    // which of two files with the same name gets refused.
    std::sort(files.begin(), files.end());
    return files;
}

std::shared_ptr<const json> readContentFile(const std::string& file, const char* key, std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneFileError(file, "", "cannot be read");
    std::shared_ptr<json> doc;
    try {
        doc = std::make_shared<json>(parseBoundedJson(in));
    } catch (const json::exception& e) {
        std::string what = e.what();  // "[json.exception.parse_error.101] parse error at line 3, ..."
        if (const std::size_t p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw SceneFileError(file, "", "invalid JSON: " + what);
    } catch (const ValueError& e) {  // nested too deep, a key repeated
        throw SceneFileError(file, "", std::string("invalid JSON: ") + e.what());
    }
    // The order of these tests matters: [] on a non-const document would insert a missing key as
    // null, and get_ref needs a string.
    if (!doc->is_object() || !doc->contains(key) || !(*doc)[key].is_string() || (*doc)[key].get_ref<const std::string&>().empty())
        throw SceneFileError(file, "", std::string("needs a \"") + key + "\" name");
    name = (*doc)[key].get<std::string>();
    return doc;
}

void JsonReader::fail(const std::string& where, const std::string& what) const { throw SceneFileError(file_, where, what); }

void JsonReader::checkKeys(const json& o, const std::string& where, std::initializer_list<const char*> keys,
                           std::initializer_list<const char*> extraKeys) const {
    // items() also walks arrays and plain values, so a non-object has to be refused before the
    // loop.
    if (!o.is_object()) fail(where, "expected an object {...}, got " + jsonText(o));
    for (const auto& [key, value] : o.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        for (const char* k : extraKeys) known = known || key == k;
        if (!known) fail(where, "unknown key \"" + key + "\"");
    }
}

std::string JsonReader::text(const json& j, const std::string& where, const char* key) const {
    if (!j.is_string()) fail(where, std::string("\"") + key + "\": expected a string, got " + jsonText(j));
    return j.get<std::string>();
}

bool JsonReader::flag(const json& j, const std::string& where, const char* key) const {
    if (!j.is_boolean()) fail(where, std::string("\"") + key + "\": expected true or false, got " + jsonText(j));
    return j.get<bool>();
}

double JsonReader::number(const json& j, const std::string& where, const char* key) const {
    if (!j.is_number()) fail(where, std::string("\"") + key + "\": expected a number, got " + jsonText(j));
    // readFloat requires a number, which the test above ensures. A value such as 1e39 passes that
    // test but not this one; the catch adds the place and key that readFloat doesn't know.
    try {
        return readFloat(j);
    } catch (const ValueError& e) {
        fail(where, std::string("\"") + key + "\": " + e.what());
    }
}

const json& JsonReader::list(const json& o, const char* key, const std::string& where) const {
    // Static because the result is returned by reference; a local array would dangle. Otherwise
    // the result points into `o`, which must outlive its use. A key present with null is refused,
    // not treated as absent.
    static const json none = json::array();
    if (!o.contains(key)) return none;
    if (!o[key].is_array()) fail(where, std::string("\"") + key + "\": expected a list [...], got " + jsonText(o[key]));
    return o[key];
}

}  // namespace tw
