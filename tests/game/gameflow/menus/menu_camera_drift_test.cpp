// The main menu's camera drifting over its backdrop: on its arc, to and fro, looking at the
// middle of the scene, on the real clock.
#include <glm/geometric.hpp>

#include "game/gameflow/menus/menu_camera_drift.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

class MenuCameraDriftTest : public EngineTest {
protected:
    MenuCameraDriftTest() {
        ComponentRegistry::global().add<MenuCameraDrift>();
        Scene& s = engine.createScene("Menu");
        camera = &s.createObject("Camera");
        drift = &camera->addComponent<MenuCameraDrift>();
        drift->centre = {0, 0, 10};
        drift->radius = 20;
        drift->height = 5;
        drift->swing = 30;
        drift->period = 8;
        drift->lookHeight = 2;
    }
    GameObject* camera;
    MenuCameraDrift* drift;
};

TEST_F(MenuCameraDriftTest, SwingsOnItsArcAndLooksAtTheMiddle) {
    frames(1);
    EXPECT_NEAR(glm::distance(camera->transform().position(), glm::vec3(0, 5, -10)), 0.0f, 0.3f) << "not south of the middle at first";
    seconds(2.0);  // a quarter of the period: the whole swing to one side
    const glm::vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, 20.0f * 0.5f, 0.5f);
    EXPECT_NEAR(p.z, 10.0f - 20.0f * 0.866f, 0.5f);
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);
    const glm::vec3 toMiddle = glm::normalize(glm::vec3(0, 2, 10) - p);
    EXPECT_GT(glm::dot(camera->transform().forward(), toMiddle), 0.999f) << "not looking at the middle";
    seconds(4.0);  // half a period later: the other side
    EXPECT_NEAR(camera->transform().position().x, -10.0f, 0.5f);
    // Time scale 0 (a paused menu) does not stop the drift.
    engine.time().setTimeScale(0.0);
    const glm::vec3 before = camera->transform().position();
    seconds(1.0);
    EXPECT_GT(glm::distance(camera->transform().position(), before), 1.0f);
}

}  // namespace
}  // namespace tw::testing
