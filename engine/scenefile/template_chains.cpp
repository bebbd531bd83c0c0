#include "engine/scenefile/template_chains.hpp"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/component_type.hpp"
#include "engine/scene/scene_registry.hpp"
#include "engine/scenefile/scene_file_error.hpp"
#include "engine/scenefile/scene_files.hpp"

namespace tw {

namespace {

using nlohmann::json;

/// A template that a component of a file builds when it wakes, and where the file names it.
struct Use {
    std::string where;
    std::string name;
};

/// The uses of the template file `doc`, whose root is `/<root>`, in file order. Only reads the
/// file; building it reports what else is wrong with it.
std::vector<Use> usesOf(const json& doc, const std::string& root) {
    std::vector<Use> uses;
    std::vector<std::pair<const json*, std::string>> todo{{&doc, "/" + root}};
    while (!todo.empty()) {
        const auto [object, path] = todo.back();
        todo.pop_back();
        if (!object->is_object()) continue;
        if (auto comps = object->find("components"); comps != object->end() && comps->is_array()) {
            for (const json& c : *comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string() || !c.contains("fields") || !c["fields"].is_object())
                    continue;
                const ComponentType* type = ComponentRegistry::global().find(c["type"].get_ref<const std::string&>());
                if (type == nullptr) continue;
                for (const auto& [name, value] : c["fields"].items()) {
                    const Field* field = type->findField(name);
                    if (field == nullptr || !field->instantiatedOnWake) continue;
                    const std::string where = path + ": " + type->name() + "." + name;
                    if (value.is_string()) uses.push_back({where, value.get<std::string>()});
                    for (std::size_t i = 0; value.is_array() && i < value.size(); ++i)
                        if (value[i].is_string()) uses.push_back({where + "[" + std::to_string(i) + "]", value[i].get<std::string>()});
                }
            }
        }
        if (auto children = object->find("children"); children != object->end() && children->is_array()) {
            for (auto it = children->rbegin(); it != children->rend(); ++it) {
                const bool named = it->is_object() && it->contains("name") && (*it)["name"].is_string();
                todo.emplace_back(&*it, path + "/" + (named ? (*it)["name"].get<std::string>() : std::string("?")));
            }
        }
    }
    return uses;
}

class ChainWalk {
public:
    explicit ChainWalk(const SceneFiles& files) : files_(files) {}

    void follow(std::vector<std::string>& chain, const std::string& file, const std::string& where) {
        if (std::string problem = templateChainProblem(chain); !problem.empty()) throw SceneFileError(file, where, problem);
        const SceneFiles::Entry* entry = files_.findTemplate(chain.back());
        if (entry == nullptr || !entry->content) return;  // made in code (or unknown, which its build reports)
        // A template followed without a problem from a chain as long as this one leads to none
        // from here either: a cycle through it would have shown, and there is no less room.
        if (auto done = cleared_.find(entry->name); done != cleared_.end() && done->second >= chain.size()) return;
        for (const Use& use : usesOf(entry->doc(), entry->name)) {
            chain.push_back(use.name);
            follow(chain, entry->file, use.where);
            chain.pop_back();
        }
        cleared_[entry->name] = chain.size();
    }

private:
    const SceneFiles& files_;
    std::map<std::string, std::size_t, std::less<>> cleared_;  // template -> the longest chain it was cleared from
};

}  // namespace

void checkTemplateChain(const SceneFiles& files, std::vector<std::string> chain, const std::string& file, const std::string& where) {
    ChainWalk(files).follow(chain, file, where);
}

}  // namespace tw
