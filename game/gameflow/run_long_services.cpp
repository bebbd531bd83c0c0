/*
 * Builds a template once and keeps it across scene loads. A root of that name in the persistent
 * scene ends later calls early, so scenes can each ask for the services without building a second
 * set.
 */
#include "game/gameflow/run_long_services.hpp"

#include <string>

#include "engine/loop/engine.hpp"

void keepRunLongServices(tw::Engine& engine, std::string_view templateName) {
    if (engine.persistentScene().findRoot(std::string(templateName)) != nullptr) return;
    if (engine.templates().find(templateName) == nullptr) {
        engine.log().warning("no template \"" + std::string(templateName) + "\": this run has no run-long services");
        return;
    }
    tw::GameObject& root = engine.instantiate(templateName);
    engine.dontDestroyOnLoad(root);
}

void RunLongServices::awake() { keepRunLongServices(engine(), services.resolve(engine().templates()).name); }
