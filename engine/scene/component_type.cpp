/*
 * Builds component instances, finds their operations and fields by name, and turns references and
 * bindings into text. Lookups walk from a type up through its bases, since each type stores only
 * its own members. The registry holds pointers to types, so a type can be found by name only after
 * it has been added.
 */
#include "engine/scene/component_type.hpp"

#include <sstream>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace tw {

std::string FieldType::name() const {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Enum: return "enum";
        case FieldKind::Vec2: return "vec2";
        case FieldKind::Vec3: return "vec3";
        case FieldKind::Vec4: return "vec4";
        case FieldKind::Quat: return "rotation";
        case FieldKind::ObjectRef: return "Ref<GameObject>";
        case FieldKind::ComponentRef: return "Ref<" + (target ? target().name() : std::string("?")) + ">";
        case FieldKind::TemplateRef: return "TemplateRef";
        case FieldKind::Event: return "UiEvent";
        case FieldKind::List: return "list<" + (element ? element->name() : std::string("?")) + ">";
    }
    return "?";
}

Value describeReference(const GameObject* object) {
    if (object == nullptr) return {};
    return object->path();
}

Value describeReference(const Component* component) {
    if (component == nullptr) return {};
    return component->gameObject().path() + ":" + component->type().name();
}

Value describeCalls(const std::vector<BoundCall>& calls) {
    std::string s = "[";
    for (const BoundCall& call : calls) {
        // A size above 1 means a call already follows the "[", so no comma precedes the first one;
        // an empty list gives "[]".
        if (s.size() > 1) s += ", ";
        s += toString(describeReference(call.target.get())) + "." + call.operation + "(" + toString(call.argument) + ")";
    }
    return s + "]";
}

namespace field_detail {

std::string vectorText(const float* components, int count) {
    std::ostringstream s;
    s << "(";
    // Adding +0.0f turns -0 into 0, so (-0, 1.5) prints as "(0, 1.5)".
    for (int i = 0; i < count; ++i) s << (i > 0 ? ", " : "") << components[i] + 0.0f;  // no "-0"
    s << ")";
    return s.str();
}

// Null passes because a reference may be unset. The assign template relies on this check before
// its static_cast to the field's type.
void requireType(const Component* c, const ComponentType& wanted) {
    if (c != nullptr && !c->type().isA(wanted)) throw ValueError("a " + c->type().name() + " is not a " + wanted.name());
}

}  // namespace field_detail

std::unique_ptr<Component> ComponentType::create() const {
    if (!factory_) return nullptr;
    std::unique_ptr<Component> c = factory_();
    prepare(*c);
    return c;
}

void ComponentType::prepare(Component& c) const {
    for (const ComponentType* t = this; t != nullptr; t = t->base_)
        for (const Field& f : t->fields_)
            if (f.prepare) f.prepare(c);
}

// The nearest type wins, so a derived operation hides a base one of the same name and arity.
// Without an arity, the first declared match is returned. The pointer refers into the type's
// vector, so adding an operation later can invalidate it.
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
    // Constructed on first call, so static initialisers elsewhere can register types in any order.
    static ComponentRegistry registry;
    return registry;
}

// Keeps the address, so `t` must outlive its entry; a repeated name replaces the earlier type.
void ComponentRegistry::add(const ComponentType& t) { types_[t.name()] = &t; }

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    // The map is ordered by key, so the result is sorted by name.
    for (const auto& [name, t] : types_) out.push_back(t);
    return out;
}

}  // namespace tw
