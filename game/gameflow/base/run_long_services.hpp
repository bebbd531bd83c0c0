#pragma once
// The services that live for the whole run (the data holder, the sound manager, the logging
// switch, the waiting helpers, ...) are one object template, "Services". The start-up scene
// builds it through a RunLongServices; a run that starts in another scene (a QA run, a test)
// builds it first, so every scene finds the same services as it does in a normal run. The
// template's root is kept across scene loads and marks that the services exist: building them
// again does nothing. Its single instances keep themselves across loads on their own.
#include <string_view>

#include "engine/scene/component.hpp"
#include "engine/scene/template_ref.hpp"

namespace tw {
class Engine;
}

/// Wakes before the rest of its scene, so that the scene finds the services when it wakes.
inline constexpr int kRunLongServicesOrder = -1000;

/// The name of the template of the run-long services.
inline constexpr std::string_view kRunLongServicesTemplate = "Services";

/// Builds the template `templateName` at the root and keeps it across scene loads, unless a
/// kept object of that name exists already. Without such a template (no content folder) it
/// logs a warning and the run goes on without the services.
void keepRunLongServices(tw::Engine& engine, std::string_view templateName = kRunLongServicesTemplate);

class RunLongServices : public tw::Component {
    TW_COMPONENT(RunLongServices, tw::Component)
public:
    /// The template of the services.
    tw::TemplateRef services;

    static void describe(tw::TypeBuilder<RunLongServices>& t) {
        t.field("services", &RunLongServices::services).order(kRunLongServicesOrder);
    }

protected:
    /// Builds the services (once per run), before anything else in the scene starts.
    void awake() override;
};
