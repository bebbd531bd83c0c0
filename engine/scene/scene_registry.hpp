#pragma once
// Scenes and object templates by name. A scene is a builder that fills an empty scene with its
// objects; a template is a builder that fills a new root object. Scene files register builders
// here too, so code-built and file-built scenes load the same way.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Scene;
class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    /// Registers (or replaces) the scene `name`.
    void add(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }
    bool contains(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }
    const SceneBuilder* find(std::string_view name) const {
        auto it = scenes_.find(name);
        return it == scenes_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [n, b] : scenes_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
};

/// An object template: `build` fills the new root object (its name is preset to the template's).
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class TemplateRegistry {
public:
    void add(Template t) {
        std::string key = t.name;
        templates_[std::move(key)] = std::move(t);
    }
    const Template* find(std::string_view name) const {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [n, t] : templates_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, Template, std::less<>> templates_;
};

/// At most this many templates are built inside one another: a template whose components build
/// a template when they wake, which builds the next, and so on.
inline constexpr std::size_t kMaxTemplateNesting = 32;

/// Why `chain`, templates each built while the one before it wakes, cannot be built: its last
/// template is already being built (a cycle), or the chain is longer than kMaxTemplateNesting.
/// Empty when it can.
inline std::string templateChainProblem(const std::vector<std::string>& chain) {
    auto joined = [&](std::size_t from) {
        std::string s;
        for (std::size_t i = from; i < chain.size(); ++i) s += (i > from ? " -> " : "") + chain[i];
        return s;
    };
    if (chain.empty()) return {};
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        if (chain[i] == chain.back()) return "template \"" + chain.back() + "\" builds itself: " + joined(i);
    if (chain.size() > kMaxTemplateNesting)
        return "templates build templates deeper than " + std::to_string(kMaxTemplateNesting) + " levels: " + joined(0);
    return {};
}

}  // namespace tw
