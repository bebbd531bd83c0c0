// The run-long services are built once per run, also when their template holds a
// RunLongServices of its own (which would otherwise build them again while they are built).
#include "game/gameflow/base/run_long_services.hpp"

#include "engine/loop/engine.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

using RunLongServicesTest = EngineTest;

TEST_F(RunLongServicesTest, AServicesTemplateThatBuildsTheServicesAgainIsBuiltOnce) {
    ComponentRegistry::global().add<RunLongServices>();
    engine.templates().add(Template{"Services", [](GameObject& root) {
                                        root.addComponent<RunLongServices>().services = TemplateRef("Services");
                                        root.scene().createObject("Data_Container", &root);
                                    }});
    keepRunLongServices(engine);
    frames();
    std::vector<std::string> kept;
    for (const auto& root : engine.persistentScene().roots()) kept.push_back(root->name());
    EXPECT_EQ(kept, std::vector<std::string>{"Services"});
    EXPECT_EQ(log->count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace tw::testing
