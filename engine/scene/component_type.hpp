#pragma once
// Run-time descriptions of component types: their name, base type, execution order, the
// operations that designers bind to buttons and animation events and that scripts, messages and
// delayed calls reach by name, and the fields that designers set.
//
// A component class declares itself with TW_COMPONENT(Class, Base) and, optionally, a static
// `describe(tw::TypeBuilder<Class>&)` that lists its operations and fields:
//
//     class Spinner : public tw::Component {
//         TW_COMPONENT(Spinner, tw::Component)
//     public:
//         float speed = 1;
//         void Spin();
//         static void describe(tw::TypeBuilder<Spinner>& t) {
//             t.field("speed", &Spinner::speed).op("Spin", &Spinner::Spin);
//         }
//     };
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace tw {

class Component;

/// An operation reachable by name. Overloads share a name and differ in arity.
struct Operation {
    std::string name;
    std::vector<std::string> params;  // parameter type names, for messages
    std::function<void(Component&, std::span<const Value>)> call;
};

/// The kinds of designer-set field the scene files know.
enum class FieldKind { Bool, Int, Float, String, Enum, Other };

/// A designer-set field of plain type. `set` and `get` go through Value; kinds the scene files
/// add (references, lists, vectors) carry their own accessors in `extra`.
struct Field {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::string typeName;
    std::function<void(Component&, const Value&)> set;
    std::function<Value(const Component&)> get;
    std::shared_ptr<const void> extra;  // kind-specific accessor data for the scene-file layer
};

/// Which per-step hooks a type overrides; the engine calls only those.
struct FrameHooks {
    bool update = true;
    bool fixedUpdate = true;
    bool lateUpdate = true;
};

class ComponentType {
public:
    ComponentType(std::string name, const ComponentType* base, std::function<std::unique_ptr<Component>()> factory,
                  FrameHooks hooks = {})
        : name_(std::move(name)), base_(base), factory_(std::move(factory)), order_(base ? base->order_ : 0), hooks_(hooks) {}

    const std::string& name() const { return name_; }
    const ComponentType* base() const { return base_; }
    /// True when this type is `other` or derives from it.
    bool isA(const ComponentType& other) const {
        for (const ComponentType* t = this; t != nullptr; t = t->base_)
            if (t == &other) return true;
        return false;
    }

    const FrameHooks& frameHooks() const { return hooks_; }

    /// Lower orders run their hooks first within one phase; ties keep creation order.
    int executionOrder() const { return order_; }
    void setExecutionOrder(int order) const { order_ = order; }

    /// A new default-constructed instance, or null for abstract types.
    std::unique_ptr<Component> create() const;
    bool creatable() const { return static_cast<bool>(factory_); }

    /// The operation `name` with `arity` parameters (any arity when not given), searching base
    /// types too; null when there is none.
    const Operation* findOperation(std::string_view name, std::optional<std::size_t> arity = std::nullopt) const;
    /// The field `name`, searching base types too; null when there is none.
    const Field* findField(std::string_view name) const;

    std::span<const Operation> ownOperations() const { return ops_; }
    std::span<const Field> ownFields() const { return fields_; }

    void addOperation(Operation op) { ops_.push_back(std::move(op)); }
    void addField(Field f) { fields_.push_back(std::move(f)); }

    template <class C>
    static ComponentType make(std::string name, const ComponentType* base, FrameHooks hooks = {});

private:
    std::string name_;
    const ComponentType* base_;
    std::function<std::unique_ptr<Component>()> factory_;
    mutable int order_;
    FrameHooks hooks_;
    std::vector<Operation> ops_;
    std::vector<Field> fields_;
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : type_(t) {}

    /// Declares the operation `name`, a member function of C or of a base of C.
    template <class B, class R, class... A>
        requires std::is_base_of_v<B, C>
    TypeBuilder& op(std::string name, R (B::*fn)(A...)) {
        type_.addOperation(makeOp<B>(std::move(name), fn, std::index_sequence_for<A...>{}));
        return *this;
    }

    /// Declares a designer-set field of plain type (bool, integer, float, enum, string).
    template <class B, class M>
        requires std::is_base_of_v<B, C>
    TypeBuilder& field(std::string name, M B::*member) {
        Field f;
        f.name = std::move(name);
        if constexpr (std::is_same_v<M, bool>) f.kind = FieldKind::Bool;
        else if constexpr (std::is_enum_v<M>) f.kind = FieldKind::Enum;
        else if constexpr (std::is_integral_v<M>) f.kind = FieldKind::Int;
        else if constexpr (std::is_floating_point_v<M>) f.kind = FieldKind::Float;
        else if constexpr (std::is_same_v<M, std::string>) f.kind = FieldKind::String;
        else static_assert(sizeof(M) == 0, "use the scene-file field helpers for this field type");
        f.typeName = valueTypeName<M>();
        f.set = [member](Component& c, const Value& v) { static_cast<C&>(c).*member = valueAs<M>(v); };
        f.get = [member](const Component& c) -> Value {
            const M& m = static_cast<const C&>(c).*member;
            if constexpr (std::is_same_v<M, bool>) return m;
            else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) return static_cast<std::int64_t>(m);
            else if constexpr (std::is_floating_point_v<M>) return static_cast<double>(m);
            else return m;
        };
        type_.addField(std::move(f));
        return *this;
    }

    /// Adds a fully built field (used by the scene-file field helpers).
    TypeBuilder& addField(Field f) {
        type_.addField(std::move(f));
        return *this;
    }

    /// Sets the execution order of the type (lower runs first).
    TypeBuilder& order(int o) {
        type_.setExecutionOrder(o);
        return *this;
    }

    ComponentType& type() { return type_; }

private:
    template <class B, class R, class... A, std::size_t... I>
    static Operation makeOp(std::string name, R (B::*fn)(A...), std::index_sequence<I...>) {
        Operation op;
        op.name = std::move(name);
        op.params = {valueTypeName<A>()...};
        op.call = [fn](Component& c, std::span<const Value> args) {
            (void)args;
            (static_cast<C&>(c).*fn)(valueAs<std::remove_cvref_t<A>>(args[I])...);
        };
        return op;
    }

    ComponentType& type_;
};

template <class C>
ComponentType ComponentType::make(std::string name, const ComponentType* base, FrameHooks hooks) {
    std::function<std::unique_ptr<Component>()> factory;
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        factory = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
    ComponentType t(std::move(name), base, std::move(factory), hooks);
    if constexpr (requires { static_cast<void (*)(TypeBuilder<C>&)>(&C::describe); }) {
        TypeBuilder<C> b(t);
        C::describe(b);
    }
    return t;
}

/// Component types by name, for scene files, scripts (@Type) and the state dump.
class ComponentRegistry {
public:
    static ComponentRegistry& global();

    template <class C>
    void add() {
        add(C::staticType());
    }
    void add(const ComponentType& t);
    /// The type called `name`, or null.
    const ComponentType* find(std::string_view name) const;
    std::vector<const ComponentType*> all() const;

private:
    std::map<std::string, const ComponentType*, std::less<>> types_;
};

}  // namespace tw

/// True when `Class` (or a base below tw::Component) overrides the hook `hook`.
#define TW_OVERRIDES_HOOK(Class, hook) (!std::is_same_v<decltype(&Class::hook), void (::tw::Component::*)()>)

/// Declares a component class: its run-time type, named after the class, deriving from Base.
/// The engine calls update, fixedUpdate and lateUpdate only on types that override them.
#define TW_COMPONENT(Class, Base)                                                            \
public:                                                                                      \
    static const ::tw::ComponentType& staticType() {                                         \
        static const ::tw::ComponentType t = ::tw::ComponentType::make<Class>(               \
            #Class, &Base::staticType(),                                                     \
            ::tw::FrameHooks{TW_OVERRIDES_HOOK(Class, update), TW_OVERRIDES_HOOK(Class, fixedUpdate), \
                             TW_OVERRIDES_HOOK(Class, lateUpdate)});                         \
        return t;                                                                            \
    }                                                                                        \
    const ::tw::ComponentType& type() const override { return staticType(); }                \
                                                                                             \
private:
