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
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/template_ref.hpp"
#include "engine/scene/ui_event.hpp"

namespace tw {

class Component;
class ComponentType;
class GameObject;

/// An operation reachable by name. Overloads share a name and differ in arity.
struct Operation {
    std::string name;
    std::vector<std::string> params;  // parameter type names, for messages
    std::function<void(Component&, std::span<const Value>)> call;
};

/// The kinds of designer-set field. Quat fields are written as Euler angles in degrees; Enum
/// fields by name (when the field declares names) or number; List fields hold any other kind.
enum class FieldKind {
    Bool, Int, Float, String, Enum, Vec2, Vec3, Vec4, Quat,
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<T> for a component type T
    TemplateRef,   // TemplateRef
    Event,         // UiEvent: bound operations
    List,          // std::vector of one of the above
};

/// One name of an enum field, with its number.
struct EnumName {
    std::string name;
    std::int64_t value;
};
using EnumNames = std::vector<EnumName>;

/// The declared type of a field, as the scene files see it.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    /// ComponentRef: the referenced component type. Looked up when used, not when declared, so
    /// types may refer to each other (and to themselves).
    const ComponentType& (*target)() = nullptr;
    /// Enum: the names a file may use; empty when the enum is written as a number only.
    EnumNames enumNames;
    /// List: the element type.
    std::shared_ptr<const FieldType> element;

    /// "int", "vec3", "Ref<Text>", "list<Ref<GameObject>>": for messages.
    std::string name() const;
};

/// A field value converted from a scene file with its references resolved, ready for
/// Field::assign. Enums arrive as numbers; unset references as null or an empty TemplateRef.
struct FieldValue {
    using List = std::vector<FieldValue>;
    std::variant<std::monostate, bool, std::int64_t, double, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                 GameObject*, Component*, TemplateRef, std::vector<BoundCall>, List>
        data;
};

/// A designer-set field of a component type, with accessors for the scene files and scripts.
struct Field {
    std::string name;
    FieldType type;
    /// Sets the field from a converted value of its type. Throws ValueError when the value does
    /// not fit: an integer out of range, a component of another type, a value of another kind.
    std::function<void(Component&, const FieldValue&)> assign;
    /// Plain kinds only (bool, int, float, string, enum): sets the field from a loose Value, as
    /// scripts do. Null for the other kinds.
    std::function<void(Component&, const Value&)> set;
    /// The current value: plain kinds as themselves, vectors as "(x, y, z)", quaternions as
    /// Euler degrees, references as paths ("/Canvas/Coins:Text"), lists as "[a, b]".
    std::function<Value(const Component&)> get;
    /// Run on every new instance (ComponentType::create): gives reference fields their field
    /// name as label, so an unset one reports "missing reference PlayButton". Null when unneeded.
    std::function<void(Component&)> prepare;
    /// TemplateRef fields: the component builds the template when it wakes, so templates that
    /// build each other this way are refused as a cycle before they are built.
    bool instantiatedOnWake = false;
};

/// A value that does not fit a field. `at` locates it inside the field: "[2]" for the third
/// element of a list, "" for the field itself.
class FieldValueError : public ValueError {
public:
    FieldValueError(std::string at, const std::string& what) : ValueError(what), at_(std::move(at)) {}
    const std::string& at() const { return at_; }

private:
    std::string at_;
};

// Text forms of references and bindings, for Field::get.
Value describeReference(const GameObject* object);
Value describeReference(const Component* component);
Value describeCalls(const std::vector<BoundCall>& calls);

namespace field_detail {

template <class M>
struct RefTarget {
    static constexpr bool value = false;
};
template <class T>
struct RefTarget<Ref<T>> {
    static constexpr bool value = true;
    using type = T;
};
template <class M>
struct ListElement {
    static constexpr bool value = false;
};
template <class E, class A>
struct ListElement<std::vector<E, A>> {
    static constexpr bool value = true;
    using type = E;
};

template <class T>
const T& expect(const FieldValue& v, const char* what) {
    if (const T* p = std::get_if<T>(&v.data)) return *p;
    throw ValueError(std::string("expected ") + what);
}

std::string vectorText(const float* components, int count);
/// Throws ValueError unless `c` is null or of type `wanted` (or derived from it).
void requireType(const Component* c, const ComponentType& wanted);

template <class I>
bool fits(std::int64_t v) {
    if constexpr (std::is_same_v<I, bool>) return v == 0 || v == 1;
    else if constexpr (std::is_signed_v<I>) return v >= std::numeric_limits<I>::min() && v <= std::numeric_limits<I>::max();
    else return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<I>::max();
}

/// The field type of a member of type M.
template <class M>
FieldType typeOf() {
    FieldType t;
    if constexpr (std::is_same_v<M, bool>) t.kind = FieldKind::Bool;
    else if constexpr (std::is_enum_v<M>) t.kind = FieldKind::Enum;
    else if constexpr (std::is_integral_v<M>) t.kind = FieldKind::Int;
    else if constexpr (std::is_floating_point_v<M>) t.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>) t.kind = FieldKind::String;
    else if constexpr (std::is_same_v<M, glm::vec2>) t.kind = FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, glm::vec3>) t.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, glm::vec4>) t.kind = FieldKind::Vec4;
    else if constexpr (std::is_same_v<M, glm::quat>) t.kind = FieldKind::Quat;
    else if constexpr (std::is_same_v<M, Ref<GameObject>>) t.kind = FieldKind::ObjectRef;
    else if constexpr (RefTarget<M>::value) {
        t.kind = FieldKind::ComponentRef;
        t.target = &RefTarget<M>::type::staticType;
    } else if constexpr (std::is_same_v<M, TemplateRef>) t.kind = FieldKind::TemplateRef;
    else if constexpr (std::is_same_v<M, UiEvent>) t.kind = FieldKind::Event;
    else if constexpr (ListElement<M>::value) {
        t.kind = FieldKind::List;
        t.element = std::make_shared<const FieldType>(typeOf<typename ListElement<M>::type>());
    } else static_assert(sizeof(M) == 0, "unsupported field type");
    return t;
}

/// Stores `v` in `out`; `label` names the field (or element) for reference messages.
template <class M>
void assign(M& out, const FieldValue& v, const std::string& label) {
    if constexpr (std::is_same_v<M, bool>) {
        out = expect<bool>(v, "true or false");
    } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
        using I = std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;
        const std::int64_t i = expect<std::int64_t>(v, "an int");
        if (!fits<I>(i)) throw ValueError(std::to_string(i) + " is out of range");
        out = static_cast<M>(i);
    } else if constexpr (std::is_floating_point_v<M>) {
        out = static_cast<M>(expect<double>(v, "a number"));
    } else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> ||
                         std::is_same_v<M, glm::vec4> || std::is_same_v<M, glm::quat>) {
        out = expect<M>(v, "a value of the field's type");
    } else if constexpr (std::is_same_v<M, Ref<GameObject>>) {
        out.reset(expect<GameObject*>(v, "an object reference"));
        out.setLabel(label);
    } else if constexpr (RefTarget<M>::value) {
        using T = typename RefTarget<M>::type;
        Component* c = expect<Component*>(v, "a component reference");
        requireType(c, T::staticType());
        out.reset(c != nullptr ? static_cast<T*>(c) : nullptr);  // checked downcast: c is a T
        out.setLabel(label);
    } else if constexpr (std::is_same_v<M, TemplateRef>) {
        out = expect<TemplateRef>(v, "a template reference");
        out.setLabel(label);
    } else if constexpr (std::is_same_v<M, UiEvent>) {
        out.calls() = expect<std::vector<BoundCall>>(v, "a list of bound operations");
    } else if constexpr (ListElement<M>::value) {
        const auto& items = expect<FieldValue::List>(v, "a list");
        M list;
        list.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string index = "[" + std::to_string(i) + "]";
            typename ListElement<M>::type e{};
            try {
                assign(e, items[i], label + index);
            } catch (const FieldValueError& err) {
                throw FieldValueError(index + err.at(), err.what());
            } catch (const ValueError& err) {
                throw FieldValueError(index, err.what());
            }
            list.push_back(std::move(e));
        }
        out = std::move(list);
    }
}

/// The text (or plain) form of a member's value, for Field::get.
template <class M>
Value show(const M& m) {
    if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string>) return m;
    else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) return static_cast<std::int64_t>(m);
    else if constexpr (std::is_floating_point_v<M>) return static_cast<double>(m);
    else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> || std::is_same_v<M, glm::vec4>)
        return vectorText(&m[0], M::length());
    else if constexpr (std::is_same_v<M, glm::quat>) {
        const glm::vec3 e = glm::degrees(glm::eulerAngles(m));
        return vectorText(&e[0], 3);
    } else if constexpr (RefTarget<M>::value) {
        if constexpr (std::is_same_v<M, Ref<GameObject>>) return describeReference(m.get());
        else return describeReference(static_cast<const Component*>(m.get()));
    } else if constexpr (std::is_same_v<M, TemplateRef>) return m.name();
    else if constexpr (std::is_same_v<M, UiEvent>) return describeCalls(m.calls());
    else if constexpr (ListElement<M>::value) {
        std::string s = "[";
        for (const auto& e : m) s += (s.size() > 1 ? ", " : "") + toString(show<typename ListElement<M>::type>(e));
        return s + "]";
    }
}

}  // namespace field_detail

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

    /// A new default-constructed instance (prepared, see `prepare`), or null for abstract types.
    std::unique_ptr<Component> create() const;
    /// Runs every field's `prepare` on `c`, an instance of this type: its reference fields get
    /// their field names as labels.
    void prepare(Component& c) const;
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
    /// The field added last; throws ValueError when there is none.
    Field& lastField() {
        if (fields_.empty()) throw ValueError("type " + name_ + " declares no field yet");
        return fields_.back();
    }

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

    /// Declares the designer-set field `name`, a data member of C or of a base of C. Member
    /// types: bool, integers, floating point, enums (as numbers), std::string, glm::vec2/3/4,
    /// glm::quat, Ref<GameObject>, Ref<T> for a component type T, TemplateRef, UiEvent, and
    /// std::vector of any of these.
    template <class B, class M>
        requires std::is_base_of_v<B, C>
    TypeBuilder& field(std::string name, M B::*member) {
        type_.addField(makeField(std::move(name), member, field_detail::typeOf<M>()));
        return *this;
    }

    /// Declares an enum field (or a list of enums) that files may write by name as well as by
    /// number: `t.field("GradientType", &TextGradient::GradientType, {{"Vertical", 0}, {"Horizontal", 1}})`.
    template <class B, class M>
        requires std::is_base_of_v<B, C> && (std::is_enum_v<M> || std::is_enum_v<typename field_detail::ListElement<M>::type>)
    TypeBuilder& field(std::string name, M B::*member, EnumNames names) {
        FieldType t = field_detail::typeOf<M>();
        if (t.kind == FieldKind::List) {
            FieldType e = *t.element;
            e.enumNames = std::move(names);
            t.element = std::make_shared<const FieldType>(std::move(e));
        } else {
            t.enumNames = std::move(names);
        }
        type_.addField(makeField(std::move(name), member, std::move(t)));
        return *this;
    }

    /// Adds a fully built field (used by the scene-file field helpers).
    TypeBuilder& addField(Field f) {
        type_.addField(std::move(f));
        return *this;
    }

    /// Marks the field declared last (a TemplateRef) as one whose template the component builds
    /// when it wakes: `t.field("content", &TemplateContent::content).instantiatesOnWake()`.
    TypeBuilder& instantiatesOnWake() {
        type_.lastField().instantiatedOnWake = true;
        return *this;
    }

    /// Sets the execution order of the type (lower runs first).
    TypeBuilder& order(int o) {
        type_.setExecutionOrder(o);
        return *this;
    }

    ComponentType& type() { return type_; }

private:
    template <class B, class M>
    static Field makeField(std::string name, M B::*member, FieldType type) {
        Field f;
        f.name = std::move(name);
        f.type = std::move(type);
        f.assign = [member, label = f.name](Component& c, const FieldValue& v) {
            field_detail::assign(static_cast<C&>(c).*member, v, label);
        };
        f.get = [member](const Component& c) -> Value { return field_detail::show(static_cast<const C&>(c).*member); };
        if constexpr (std::is_same_v<M, bool> || std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string>)
            f.set = [member](Component& c, const Value& v) { static_cast<C&>(c).*member = valueAs<M>(v); };
        if constexpr (field_detail::RefTarget<M>::value || std::is_same_v<M, TemplateRef>)
            f.prepare = [member, label = f.name](Component& c) { (static_cast<C&>(c).*member).setLabel(label); };
        return f;
    }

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
