/*
 * Checks object names, splits written references and finds the object a path names within one
 * file's tree. resolve hands the path to walk, which takes it step by step and uses pick to choose
 * a child by name. The top objects bound the tree: paths printed by pathOf start at them, and ".."
 * cannot climb past them.
 */
#include "engine/scenefile/object_tree.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/scene/game_object.hpp"

namespace tw {

// The string_view is given its length of 2 because a plain literal would end at the NUL and leave
// only '/' refused.
bool isObjectName(std::string_view name) {
    // Paths step through names: "." and ".." are steps of their own, '/' separates them.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// "Panel:Text" gives "Panel" and "Text"; ":Text" gives "." and "Text". In "A:B/C" a '/' follows
// the last colon, so the whole text is the path. Both views point into `text` and live no longer
// than it does.
ReferenceText splitReference(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || text.find('/', colon) != std::string_view::npos) return {text, {}};
    const std::string_view path = text.substr(0, colon);
    return {path.empty() ? std::string_view(".") : path, text.substr(colon + 1)};
}

bool ObjectTree::isTop(const GameObject& object) const {
    return std::find(tops_.begin(), tops_.end(), &object) != tops_.end();
}

std::string ObjectTree::pathOf(const GameObject& object) const {
    std::string path;
    // Builds the path from the object upwards: "/Play" first, then "/Canvas/Play". It stops at a
    // top object even if that one has a parent outside this tree.
    for (const GameObject* o = &object; o != nullptr; o = isTop(*o) ? nullptr : o->parent()) path = "/" + o->name() + path;
    return path;
}

// Goes through all candidates instead of stopping at the first match, so that duplicates are
// refused with their count.
GameObject& ObjectTree::pick(const std::vector<GameObject*>& candidates, std::string_view name, const std::string& under) {
    GameObject* found = nullptr;
    int count = 0;
    for (GameObject* c : candidates)
        if (c->name() == name) {
            if (found == nullptr) found = c;
            ++count;
        }
    if (count == 0) throw ValueError(under + " has no child named \"" + std::string(name) + "\"");
    if (count > 1)
        throw ValueError(under + " has " + std::to_string(count) + " children named \"" + std::string(name) + "\" (ambiguous)");
    return *found;
}

GameObject& ObjectTree::resolve(std::string_view path, GameObject& from) const {
    // walk reads the first character, so an empty path must not reach it.
    if (path.empty()) throw ValueError("empty reference");
    try {
        return walk(path, from);
    } catch (const ValueError& e) {
        throw ValueError("no object at \"" + std::string(path) + "\": " + e.what());
    }
}

// From /Canvas/Play, "../Sibling" first moves to Canvas, then picks Sibling among its children.
GameObject& ObjectTree::walk(std::string_view path, GameObject& from) const {
    const bool absolute = path.front() == '/';
    std::string_view rest = absolute ? path.substr(1) : path;
    GameObject* at = absolute ? nullptr : &from;  // null: above the top objects
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        // Catches "/" alone, a doubled slash as in "A//B" and a trailing one as in "A/".
        if (step.empty()) throw ValueError("empty step");
        if (step == "..") {
            if (at == nullptr || isTop(*at)) throw ValueError("it goes above the top of the file");
            at = at->parent();
        } else if (step != ".") {
            if (at == nullptr) {
                at = &pick(tops_, step, "the top of the file");
            } else {
                // pick takes raw pointers. It returns the object itself, not the vector's element,
                // so the vector may go away afterwards.
                std::vector<GameObject*> children;
                for (const auto& c : at->children()) children.push_back(c.get());
                at = &pick(children, step, pathOf(*at));
            }
        } else if (at == nullptr) {
            throw ValueError("\".\" after \"/\"");
        }
        // `at` is not null here: each kind of step has either set it, kept an object or thrown.
        if (slash == std::string_view::npos) return *at;
        rest = rest.substr(slash + 1);
    }
}

}  // namespace tw
