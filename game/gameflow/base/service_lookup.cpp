/*
 * Finds a live component by its registered type name and reads one of its described fields as a
 * bool, so the caller needs no header of the service.
 */
#include "game/gameflow/base/service_lookup.hpp"

tw::Component* findServiceByName(const tw::Engine& engine, std::string_view typeName) {
    const tw::ComponentType* type = tw::ComponentRegistry::global().find(typeName);
    if (type == nullptr) return nullptr;
    for (tw::Component* c : engine.findObjectsOfType(*type))
        if (c->isActiveAndEnabled() && !c->destroyed()) return c;
    return nullptr;
}

// An empty result means no live service or no such field, which keeps "unknown" apart from a flag
// that is false.
std::optional<bool> serviceFlag(const tw::Engine& engine, std::string_view typeName, std::string_view fieldName) {
    const tw::Component* service = findServiceByName(engine, typeName);
    if (service == nullptr) return std::nullopt;
    const tw::Field* field = service->type().findField(fieldName);
    if (field == nullptr) return std::nullopt;
    return tw::toBool(field->get(*service));
}
