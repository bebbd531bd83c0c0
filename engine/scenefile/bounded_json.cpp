#include "engine/scenefile/bounded_json.hpp"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"

namespace tw {

namespace {

using nlohmann::json;

/// Follows the parser through the lists and objects it is inside, for the limits and messages.
class Bounds {
public:
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                element();
                if (open_.size() >= kMaxJsonDepth)
                    throw ValueError("lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels, at " + where(open_.size()));
                open_.push_back(Open{event == json::parse_event_t::array_start, 0, {}, {}});
                break;
            case json::parse_event_t::key: {
                // Parsers differ on which of two equal keys wins; a file that has both is refused.
                Open& object = open_.back();
                object.step = parsed.get<std::string>();
                if (!object.keys.insert(object.step).second)
                    throw ValueError("duplicate key \"" + object.step + "\" at " + where(open_.size() - 1));
                break;
            }
            case json::parse_event_t::value: element(); break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end: open_.pop_back(); break;
        }
        return true;
    }

private:
    struct Open {
        bool list;
        std::size_t next;  // lists: the index of the next element
        std::string step;  // the key or index of the member being read
        std::set<std::string> keys;  // objects: the keys read so far
    };

    void element() {
        if (!open_.empty() && open_.back().list) open_.back().step = std::to_string(open_.back().next++);
    }

    /// "/objects/0/children/0": the member being read in each of the outermost `levels` open
    /// lists and objects, cut after about 60 characters.
    std::string where(std::size_t levels) const {
        std::string path;
        for (std::size_t i = 0; i < levels; ++i) {
            if (path.size() > 60) return path + "/…";
            path += "/" + open_[i].step;
        }
        return path.empty() ? "/" : path;
    }

    std::vector<Open> open_;
};

}  // namespace

json parseBoundedJson(std::istream& in) {
    // Read whole first: the parser reads a string much faster than a stream, character by character.
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
    Bounds bounds;
    return json::parse(text, std::ref(bounds));
}

}  // namespace tw
