#include "engine/scenefile/bounded_json.hpp"

#include <functional>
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
                    throw ValueError("lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels, at " + where());
                open_.push_back(Open{event == json::parse_event_t::array_start, 0, {}});
                break;
            case json::parse_event_t::key: open_.back().step = parsed.get<std::string>(); break;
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
    };

    void element() {
        if (!open_.empty() && open_.back().list) open_.back().step = std::to_string(open_.back().next++);
    }

    /// "/objects/0/children/0", cut after about 60 characters.
    std::string where() const {
        std::string path;
        for (const Open& o : open_) {
            if (path.size() > 60) return path + "/…";
            path += "/" + o.step;
        }
        return path.empty() ? "/" : path;
    }

    std::vector<Open> open_;
};

}  // namespace

json parseBoundedJson(std::istream& in) {
    Bounds bounds;
    return json::parse(in, std::ref(bounds));
}

}  // namespace tw
