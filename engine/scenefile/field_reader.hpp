#pragma once
// Converts the JSON a scene file gives a field into a FieldValue of the field's type, resolving
// object, component and template references and checking bindings against the operations of
// their targets. docs/scene-files.md gives each kind's JSON form.
#include <nlohmann/json.hpp>

#include "engine/scene/component_type.hpp"

namespace tw {

class GameObject;
class ObjectTree;
class TemplateRegistry;

/// Where a field's references are resolved: the file's tree, the object holding the component
/// (relative paths start there) and the templates known to the engine.
struct FieldContext {
    const ObjectTree& tree;
    GameObject& owner;
    const TemplateRegistry& templates;
};

/// The value `json` writes for a field of `type`. Throws FieldValueError saying what is wrong
/// (and at which list element or binding) when it is not a value of that type or a reference
/// does not resolve.
FieldValue readField(const nlohmann::json& json, const FieldType& type, const FieldContext& context);

/// A short text form of `json` for messages, cut after 40 characters.
std::string jsonText(const nlohmann::json& json);

/// `v` when a float can hold it; throws ValueError ("1e+39 is out of float range") otherwise.
double floatInRange(double v);
/// The number `json` (which must be one) when a float can hold it; throws ValueError otherwise.
double readFloat(const nlohmann::json& json);

}  // namespace tw
