#include "game/gameflow/base/run_long_services.hpp"

#include <string>

#include "engine/loop/engine.hpp"

namespace {
constexpr const char* kHolder = "RunLongServicesHolder";
}  // namespace

void keepRunLongServices(tw::Engine& engine, std::string_view templateName) {
    // Kept already, or being built right now (a RunLongServices inside the services' template).
    if (engine.persistentScene().findRoot(std::string(templateName)) != nullptr) return;
    if (engine.persistentScene().findRoot(kHolder) != nullptr) return;
    if (engine.templates().find(templateName) == nullptr) {
        engine.log().warning("no template \"" + std::string(templateName) + "\": this run has no run-long services");
        return;
    }
    // Built straight into the kept objects, below a holder there, so that no other scene is
    // touched (a run that has loaded none yet has none); then a kept root of its own.
    tw::GameObject& holder = engine.persistentScene().createObject(kHolder);
    tw::GameObject& root = engine.instantiate(templateName, &holder);
    root.setParent(nullptr);
    engine.destroy(holder);
}

void RunLongServices::awake() { keepRunLongServices(engine(), services.resolve(engine().templates()).name); }
