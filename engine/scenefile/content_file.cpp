/*
 * Gets a content file's name without building its whole document, and loads the document on
 * demand. open streams the file through NameReader, a SAX handler whose callbacks return false to
 * end parsing once the name is found or cannot be. doc later reads the file in full, compares the
 * name and caches the result.
 */
#include "engine/scenefile/content_file.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scenefile/json_reader.hpp"
#include "engine/scenefile/scene_file_error.hpp"

namespace tw {

namespace {

using nlohmann::json;

/// Follows the parser up to the top-level `key` and stops at its value.
class NameReader : public nlohmann::json_sax<json> {
public:
    explicit NameReader(const char* key) : key_(key) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& s) override {
        if (atName()) {
            // An empty string also stops the parse; open then reports the name as missing.
            name = s;
            return stop();
        }
        return value();
    }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        if (atName()) return stop();
        ++depth_;
        return true;
    }
    bool key(string_t& k) override {
        // Only keys directly in the top object count. In {"a": {"scene": "x"}} the inner key is
        // met at depth 2 and ignored.
        named_ = depth_ == 1 && k == key_;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0 || atName()) return stop();  // not an object, or a name that is no string
        ++depth_;
        return true;
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();  // "[json.exception.parse_error.101] parse error at line 3, ..."
        if (const std::size_t p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        error = "invalid JSON: " + what;
        return false;
    }

    std::string name;   // the name, when found
    std::string error;  // why the file is not JSON up to the name

private:
    bool atName() const { return depth_ == 1 && named_; }
    // A plain value ends the parse if it belongs to the wanted key, where a string was needed, or
    // if it is the whole document.
    bool value() { return atName() || depth_ == 0 ? stop() : true; }
    bool close() {
        --depth_;
        return depth_ > 0;  // the top object ended without its name
    }
    bool stop() { return false; }

    const char* key_;
    std::size_t depth_ = 0;
    bool named_ = false;
};

}  // namespace

std::shared_ptr<ContentFile> ContentFile::open(std::string file, const char* key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneFileError(file, "", "cannot be read");
    NameReader reader(key);
    // The result is not used: it is false for a deliberate stop as well as for bad JSON. The
    // reader's name and error tell the two apart.
    json::sax_parse(in, &reader);
    if (!reader.error.empty() && reader.name.empty()) throw SceneFileError(file, "", reader.error);
    if (reader.name.empty()) throw SceneFileError(file, "", std::string("needs a \"") + key + "\" name");
    std::string name = reader.name;
    return std::shared_ptr<ContentFile>(new ContentFile(std::move(file), key, std::move(name)));
}

const json& ContentFile::doc() const {
    if (doc_) return *doc_;
    std::string name;
    auto doc = readContentFile(file_, key_, name);
    if (name != name_)
        throw SceneFileError(file_, "", std::string("the \"") + key_ + "\" name changed from \"" + name_ + "\" to \"" + name + "\" since it was registered");
    // Stored only after the name check, so a mismatch leaves the file unparsed and the next call
    // reads it again.
    doc_ = std::move(doc);
    return *doc_;
}

}  // namespace tw
