#include "engine/scene/component_type.hpp"

#include "engine/scene/component.hpp"

namespace tw {

std::unique_ptr<Component> ComponentType::create() const { return factory_ ? factory_() : nullptr; }

const Operation* ComponentType::findOperation(std::string_view name, std::optional<std::size_t> arity) const {
    for (const ComponentType* t = this; t != nullptr; t = t->base_)
        for (const Operation& op : t->ops_)
            if (op.name == name && (!arity || op.params.size() == *arity)) return &op;
    return nullptr;
}

const Field* ComponentType::findField(std::string_view name) const {
    for (const ComponentType* t = this; t != nullptr; t = t->base_)
        for (const Field& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(const ComponentType& t) { types_[t.name()] = &t; }

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& [name, t] : types_) out.push_back(t);
    return out;
}

}  // namespace tw
