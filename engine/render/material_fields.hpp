#pragma once
// Designer-set fields that live inside a component's Material: scene files write them as fields
// of the component itself ("color", "mainTexture", ...), optionally under a prefix ("skyColor").
#include <string>
#include <type_traits>

#include "engine/render/material.hpp"
#include "engine/scene/component_type.hpp"

namespace tw {

/// The field `name` of component type C that reads and writes `member` of the struct S that
/// `access` (a plain function: S& (C&)) finds in a C: a field of a component's material, say.
template <class C, class S, class M>
Field nestedField(std::string name, S& (*access)(C&), M S::*member, FieldType type = field_detail::typeOf<M>()) {
    Field f;
    f.name = std::move(name);
    f.type = std::move(type);
    f.assign = [access, member, label = f.name](Component& c, const FieldValue& v) {
        field_detail::assign(access(static_cast<C&>(c)).*member, v, label);
    };
    // `access` only reads here; it takes a non-const C so one function serves both ways.
    f.get = [access, member](const Component& c) -> Value {
        return field_detail::show(access(const_cast<C&>(static_cast<const C&>(c))).*member);
    };
    if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string>)
        f.set = [access, member](Component& c, const Value& v) { access(static_cast<C&>(c)).*member = valueAs<M>(v); };
    return f;
}

/// Declares every field of the material that `access` finds in a C, each name prefixed by
/// `prefix` (its first letter then capitalised: "sky" + "color" gives "skyColor").
template <class C>
void addMaterialFields(TypeBuilder<C>& t, Material& (*access)(C&), const std::string& prefix = "") {
    auto name = [&](std::string n) {
        if (!prefix.empty()) n[0] = static_cast<char>(n[0] - 'a' + 'A');
        return prefix + n;
    };
    FieldType shader = field_detail::typeOf<Material::Shader>();
    for (int s = 0; s <= static_cast<int>(Material::Shader::Skybox); ++s)
        shader.enumNames.push_back({Material::shaderName(static_cast<Material::Shader>(s)), s});
    // Names are lowercase-led; a prefix capitalises them.
    t.addField(nestedField(name("shader"), access, &Material::shader, shader))
        .addField(nestedField(name("color"), access, &Material::color))
        .addField(nestedField(name("mainTexture"), access, &Material::mainTexture))
        .addField(nestedField(name("textureScale"), access, &Material::textureScale))
        .addField(nestedField(name("textureOffset"), access, &Material::textureOffset))
        .addField(nestedField(name("emission"), access, &Material::emission))
        .addField(nestedField(name("doubleSided"), access, &Material::doubleSided))
        .addField(nestedField(name("horizonColor"), access, &Material::horizonColor))
        .addField(nestedField(name("groundColor"), access, &Material::groundColor))
        .addField(nestedField(name("rotation"), access, &Material::rotation))
        .addField(nestedField(name("cloudiness"), access, &Material::cloudiness));
}

}  // namespace tw
