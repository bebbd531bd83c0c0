#include "engine/scenefile/field_reader.hpp"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_registry.hpp"
#include "engine/scenefile/object_tree.hpp"

namespace tw {

namespace {

using nlohmann::json;

// The position is left empty because only the callers know it; readElements puts the index in
// front.
[[noreturn]] void expected(const char* what, const json& j) {
    throw FieldValueError("", std::string("expected ") + what + ", got " + jsonText(j));
}

std::int64_t readInt(const json& j) {
    // Checked before the conversion below, which would wrap an unsigned value above
    // 9223372036854775807 to a negative one.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw FieldValueError("", jsonText(j) + " is out of range");
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Whole numbers written as floats are accepted: 3.0 gives 3, while 2.5 falls through to
        // the error. The limit lies below 2^63, about 9.22e18, so the cast cannot overflow.
        if (std::trunc(d) == d && std::abs(d) < 9.0e18) return static_cast<std::int64_t>(d);
    }
    expected("an int", j);
}

template <int N>
glm::vec<N, float> readVector(const json& j, const char* what) {
    if (!j.is_array() || j.size() != N) expected(what, j);
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) expected(what, j);
        // The range check comes before narrowing, so 1e39 is reported instead of being cast to a
        // float that cannot hold it.
        v[i] = static_cast<float>(readFloat(j[i]));
    }
    return v;
}

// Accepts a listed name or its number. An enum without names takes any integer and refuses
// strings.
std::int64_t readEnum(const json& j, const EnumNames& names) {
    std::string listed;
    for (const EnumName& n : names) listed += (listed.empty() ? "" : ", ") + n.name;
    if (j.is_string()) {
        for (const EnumName& n : names)
            if (n.name == j.get_ref<const std::string&>()) return n.value;
        if (names.empty()) throw FieldValueError("", "this enum is written as a number, got " + jsonText(j));
        throw FieldValueError("", "expected one of " + listed + ", got " + jsonText(j));
    }
    // Stricter than readInt: 1.0 is a float in JSON and is refused here, though an int field would
    // take it as 1.
    if (!j.is_number_integer()) expected(names.empty() ? "a number" : "a name or number", j);
    const std::int64_t v = readInt(j);
    if (names.empty()) return v;
    for (const EnumName& n : names)
        if (n.value == v) return v;
    throw FieldValueError("", std::to_string(v) + " is none of " + listed);
}

const ComponentType& namedType(std::string_view name) {
    const ComponentType* t = ComponentRegistry::global().find(name);
    if (t == nullptr) throw FieldValueError("", "unknown component type \"" + std::string(name) + "\"");
    return *t;
}

Component* readComponentRef(const json& j, const ComponentType& wanted, const FieldContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) expected("a component reference \"path:Type\"", j);
    const ReferenceText ref = splitReference(j.get_ref<const std::string&>());
    GameObject& object = ctx.tree.resolve(ref.path, ctx.owner);
    // A reference without a type looks for the field's own declared type. One that names a type
    // may narrow it, but not step outside it.
    const ComponentType& type = ref.type.empty() ? wanted : namedType(ref.type);
    if (!type.isA(wanted)) throw FieldValueError("", "a " + type.name() + " is not a " + wanted.name());
    Component* c = object.getComponent(type);
    if (c == nullptr) throw FieldValueError("", ctx.tree.pathOf(object) + " has no " + type.name());
    return c;
}

GameObject* readObjectRef(const json& j, const FieldContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) expected("an object path", j);
    const ReferenceText ref = splitReference(j.get_ref<const std::string&>());
    if (!ref.type.empty()) throw FieldValueError("", "an object reference names no component type, got " + jsonText(j));
    return &ctx.tree.resolve(ref.path, ctx.owner);
}

// Keeps the JSON kind: 5 becomes an integer and 5.0 a double. Null does not get this far, as
// readBinding treats it as no argument.
Value readArgument(const json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return readInt(j);
    if (j.is_number_float()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    expected("an argument (true, false, a number or a string)", j);
}

/// Throws ValueError when `arg` cannot be passed as a parameter of type `param`.
void checkArgument(const Value& arg, const std::string& param) {
    // The conversions run only for the errors they throw, and their results are discarded. Other
    // parameter types are not checked here.
    if (param == "int") (void)toInt(arg);
    else if (param == "float") (void)floatInRange(toDouble(arg));
    else if (param == "bool") (void)toBool(arg);
}

/// The operation `name` of `type` that a binding with (or without) an argument calls: one of
/// one parameter with an argument; one of none, or one that takes the event's own value, without.
const Operation* bindable(const ComponentType& type, const std::string& name, bool withArgument) {
    if (withArgument) return type.findOperation(name, 1);
    // Without an argument either form is enough to accept the binding. UiEvent::invoke decides
    // which one runs, from the value it has at that moment.
    const Operation* op = type.findOperation(name, 0);
    return op != nullptr ? op : type.findOperation(name, 1);
}

// other is an operation of the same name whose parameter count does not fit, or null. It separates
// an unknown name from a wrong number of arguments.
[[noreturn]] void noOperation(const std::string& name, const std::string& on, const Operation* other, bool withArgument) {
    if (other == nullptr) throw FieldValueError("", "no operation \"" + name + "\" on " + on);
    throw FieldValueError("", "operation \"" + name + "\" on " + on + " takes " + std::to_string(other->params.size()) +
                                  " argument(s); the binding gives " + (withArgument ? "one" : "none"));
}

BoundCall readBinding(const json& j, const FieldContext& ctx) {
    if (!j.is_object()) expected("a binding {\"target\", \"operation\", \"argument\"}", j);
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "operation" && key != "argument")
            throw FieldValueError("", "unknown key \"" + key + "\" in a binding");
    if (!j.contains("target") || !j["target"].is_string()) throw FieldValueError("", "a binding needs a \"target\" path");
    if (!j.contains("operation") || !j["operation"].is_string()) throw FieldValueError("", "a binding needs an \"operation\" name");
    const std::string& name = j["operation"].get_ref<const std::string&>();
    // "argument": null means the same as leaving the key out: the stored value is monostate, and
    // invoke passes the event's own value instead.
    const bool withArgument = j.contains("argument") && !j["argument"].is_null();
    const Value argument = withArgument ? readArgument(j["argument"]) : Value{};

    const ReferenceText ref = splitReference(j["target"].get_ref<const std::string&>());
    GameObject& object = ctx.tree.resolve(ref.path, ctx.owner);
    Component* target = nullptr;
    const Operation* op = nullptr;
    if (!ref.type.empty()) {
        const ComponentType& type = namedType(ref.type);
        target = object.getComponent(type);
        if (target == nullptr) throw FieldValueError("", ctx.tree.pathOf(object) + " has no " + type.name());
        // Searched on the type of the component found, not on the type named in the reference.
        op = bindable(target->type(), name, withArgument);
        if (op == nullptr) noOperation(name, target->type().name(), target->type().findOperation(name), withArgument);
    } else {
        const Operation* other = nullptr;
        for (const auto& c : object.components()) {
            if (c->destroyed()) continue;
            // With no type in the target, the first live component with a fitting operation wins,
            // so component order matters when several have one.
            if ((op = bindable(c->type(), name, withArgument)) != nullptr) {
                target = c.get();
                break;
            }
            // Remembers the first near miss, for the error message if no component fits.
            if (other == nullptr) other = c->type().findOperation(name);
        }
        if (op == nullptr) noOperation(name, ctx.tree.pathOf(object), other, withArgument);
    }
    if (withArgument) {
        try {
            // An argument makes bindable look only for one-parameter operations, and a null result
            // has already thrown, so the first parameter exists.
            checkArgument(argument, op->params.at(0));
        } catch (const ValueError& e) {
            throw FieldValueError("", "argument of " + name + ": " + e.what());
        }
    }
    // The argument is stored as it was read; checkArgument tested that it converts but did not
    // change it.
    return BoundCall{Ref<Component>(target), name, argument};
}

/// Reads the elements of a list or event, adding each element's index to its errors.
template <class T, class F>
std::vector<T> readElements(const json& j, const char* what, F&& read) {
    if (!j.is_array()) expected(what, j);
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        try {
            out.push_back(read(j[i]));
        } catch (const FieldValueError& e) {
            // The inner position goes after this index: an error at "[0]" inside element 2 becomes
            // "[2][0]".
            throw FieldValueError(index + e.at(), e.what());
        } catch (const ValueError& e) {
            throw FieldValueError(index, e.what());
        }
    }
    return out;
}

}  // namespace

double floatInRange(double v) {
    // Only the range is checked. The value stays a double and is not rounded to float precision;
    // NaN and infinity are refused too.
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
        std::ostringstream text;
        text << v << " is out of float range";
        throw ValueError(text.str());
    }
    return v;
}

double readFloat(const json& j) { return floatInRange(j.get<double>()); }

std::string jsonText(const json& j) {
    std::string s = j.dump();
    if (s.size() > 40) {
        s.resize(37);
        s += "...";
    }
    return s;
}

FieldValue readField(const json& j, const FieldType& type, const FieldContext& ctx) {
    try {
        switch (type.kind) {
            case FieldKind::Bool:
                if (!j.is_boolean()) expected("true or false", j);
                return {j.get<bool>()};
            case FieldKind::Int: return {readInt(j)};
            case FieldKind::Float:
                if (!j.is_number()) expected("a number", j);
                return {readFloat(j)};
            case FieldKind::String:
                if (!j.is_string()) expected("a string", j);
                return {j.get<std::string>()};
            case FieldKind::Enum: return {readEnum(j, type.enumNames)};
            case FieldKind::Vec2: return {readVector<2>(j, "[x, y]")};
            case FieldKind::Vec3: return {readVector<3>(j, "[x, y, z]")};
            case FieldKind::Vec4: return {readVector<4>(j, "[x, y, z, w]")};
            // Angles are written in degrees and converted to radians for glm; [0, 90, 0] gives w
            // and y of about 0.7071 and x and z of 0. Normalizing removes rounding error in the
            // length.
            case FieldKind::Quat: return {glm::normalize(glm::quat(glm::radians(readVector<3>(j, "Euler degrees [x, y, z]"))))};
            case FieldKind::ObjectRef: return {readObjectRef(j, ctx)};
            case FieldKind::ComponentRef: return {readComponentRef(j, type.target(), ctx)};
            case FieldKind::TemplateRef:
                if (j.is_null()) return {TemplateRef()};
                if (!j.is_string()) expected("a template name", j);
                // The template must already be known to the context, but the field stores only its
                // name. Null gives an empty reference.
                if (ctx.templates.find(j.get_ref<const std::string&>()) == nullptr)
                    throw FieldValueError("", "no template \"" + j.get<std::string>() + "\"");
                return {TemplateRef(j.get<std::string>())};
            case FieldKind::Event:
                return {readElements<BoundCall>(j, "a list of bindings", [&](const json& e) { return readBinding(e, ctx); })};
            case FieldKind::List:
                return {readElements<FieldValue>(j, "a list", [&](const json& e) { return readField(e, *type.element, ctx); })};
        }
    } catch (const FieldValueError&) {
        // Passed on unchanged to keep its position; a plain ValueError, which the next handler
        // takes, has none and is wrapped with an empty one.
        throw;
    } catch (const ValueError& e) {
        throw FieldValueError("", e.what());
    }
    // Each case above returns or throws, so this is reached only by a kind the switch does not
    // list.
    throw FieldValueError("", "unsupported field kind");
}

}  // namespace tw
