#include "engine/scenefile/bounded_json.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.hpp"

namespace tw {

namespace {

using nlohmann::json;

/// Builds the document as nlohmann's own parser does, and refuses what the limits refuse: lists
/// and objects nested too deep, and a key that its object already holds (found by the insertion
/// itself, so that keys are neither copied nor looked up twice). It follows the lists and objects
/// it is inside for the messages.
class BoundedDocument {
public:
    explicit BoundedDocument(json& root) : root_(root) {}

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(json::number_integer_t v) { return value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return value(v); }
    bool string(json::string_t& v) { return value(std::move(v)); }
    bool binary(json::binary_t& v) { return value(json::binary(std::move(static_cast<json::binary_t::container_type&>(v)))); }  // not in JSON text

    bool start_object(std::size_t) { return open(json::value_t::object, false); }
    bool start_array(std::size_t) { return open(json::value_t::array, true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& k) {
        Open& object = open_.back();
        object.step = k;
        // Parsers differ on which of two equal keys wins; a file that has both is refused.
        auto [at, added] = object.value->get_ref<json::object_t&>().try_emplace(std::move(k));
        if (!added) throw ValueError("duplicate key \"" + object.step + "\" at " + where(open_.size() - 1));
        member_ = &at->second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

private:
    struct Open {
        json* value;
        bool list;
        std::size_t next = 0;  // lists: the index of the next element
        std::string step;      // objects: the key of the member being read
    };

    /// Puts `v` where the parser stands: the root, the end of the open list, or the member whose
    /// key was just read.
    template <class V>
    json* place(V&& v) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        Open& in = open_.back();
        if (in.list) {
            ++in.next;
            auto& list = in.value->get_ref<json::array_t&>();
            list.emplace_back(std::forward<V>(v));
            return &list.back();
        }
        *member_ = json(std::forward<V>(v));
        return member_;
    }

    template <class V>
    bool value(V&& v) {
        place(std::forward<V>(v));
        return true;
    }

    bool open(json::value_t type, bool list) {
        if (open_.size() >= kMaxJsonDepth) {
            if (!open_.empty() && open_.back().list) ++open_.back().next;  // the message names this element
            throw ValueError("lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels, at " + where(open_.size()));
        }
        json* made = place(type);
        open_.push_back(Open{made, list, 0, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    /// "/objects/0/children/0": the member being read in each of the outermost `levels` open
    /// lists and objects, cut after about 60 characters.
    std::string where(std::size_t levels) const {
        std::string path;
        for (std::size_t i = 0; i < levels; ++i) {
            if (path.size() > 60) return path + "/…";
            const Open& o = open_[i];
            path += "/" + (o.list ? (o.next > 0 ? std::to_string(o.next - 1) : std::string()) : o.step);
        }
        return path.empty() ? "/" : path;
    }

    json& root_;
    json* member_ = nullptr;
    std::vector<Open> open_;
};

}  // namespace

json parseBoundedJson(std::istream& in) {
    // Read whole first: the parser reads a string much faster than a stream, character by character.
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
    json doc;
    BoundedDocument builder(doc);
    json::sax_parse(text, &builder);
    return doc;
}

}  // namespace tw
