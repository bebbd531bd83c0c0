#pragma once
// The gameplay scene built in code: the run-long sound manager and data holder, the Bullet
// world, a recording link opener, and a HUD with every panel, label and star it drives.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/bullet_physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/platform/link_opener.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/analytics/game_analytics_controller.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "tests/support/flow_fixture.hpp"

namespace tw::testing {

class GameplayTest : public FlowTest {
protected:
    GameplayTest() : world(BulletPhysicsWorld::install(engine)) {
        links = std::make_shared<RecordingLinkOpener>(
            log, StoreLinkSettings{"com.tidewater.test", "market://details?id={package}", "https://example.org/{package}", "", true});
        engine.provide<LinkOpener>(links);
        auto config = std::make_shared<GameConfig>();
        config->gameAnalytics = {"test-game-key", "test-secret-key"};
        engine.provide<GameConfig>(config);
        services();
        make<GameAnalyticsController>("GameAnalytics");
    }

    /// A panel object, shown or hidden.
    GameObject& panel(const std::string& name, bool shown, GameObject* parent = nullptr) {
        GameObject& o = object(name, parent);
        o.setActive(shown);
        return o;
    }

    /// The HUD of a scene opened at `level` ("Selected_level"); it wakes when this returns.
    Gameplayhud& openHud(int level) {
        engine.prefs().setInt(GameFlowKeys::Selected_level, level);
        GameObject& root = panel("Hud", false);
        hud = &root.addComponent<Gameplayhud>();
        hud->ControlsCanvas = panel("ControlsCanvas", true, &root);
        hud->PauseDialog = panel("PauseDialog", false, &root);
        hud->LevelComplete = panel("LevelComplete", false, &root);
        hud->LevelFail = panel("LevelFailed", false, &root);
        hud->rateUs = panel("RateUs", false, &root);
        hud->horn = panel("Horn", false, &root);
        hud->controls = panel("Controls", true, &root);
        hud->Objectivedialog = panel("ObjectiveDialog", false, &root);
        hud->Objective = make<Text>("Objective", &root);
        hud->Timer = make<Text>("Time", &root);
        GameObject& stars = object("Stars", &root);
        for (int i = 0; i < 5; ++i) hud->Stars.emplace_back(panel("Star" + std::to_string(i), false, &stars).addComponent<Image>());
        GameObject& ring = panel("ParkingFiller", false, &root);
        hud->parkingFiller = ring.addComponent<Image>();
        hud->parkingFiller->fillAmount = 0.0f;
        GameObject& loading = panel("Loading", false, &root);
        hud->_sceneLoader = loading.addComponent<SceneLoader>();
        root.setActive(true);
        return *hud;
    }

    bool shown(const Ref<GameObject>& o) const { return o->activeSelf(); }
    int pref(const std::string& key, int fallback = 0) { return engine.prefs().getInt(key, fallback); }
    int coins() { return pref("Coins"); }
    /// How many times the effect with `clip` has played.
    int played(const std::string& clip) {
        int n = 0;
        for (const SoundRequest& r : requests()) n += r.clip == clip ? 1 : 0;
        return n;
    }
    /// The GameAnalytics progression events sent with `status` ("Start", "Complete", "Fail"),
    /// as the numbers of their levels.
    std::vector<int> events(const std::string& status) {
        std::vector<int> out;
        for (const AnalyticsEvent* e : analyticsEventLog(engine).eventsOf("GameAnalytics"))
            if (e->details.value("status", "") == status) out.push_back(std::stoi(e->details["progression"][2].get<std::string>().substr(7)));
        return out;
    }

    /// A body with a box collider tagged `tag`, at `at`.
    GameObject& body(const std::string& name, const std::string& tag, glm::vec3 at, bool dynamic, bool trigger = false) {
        GameObject& o = object(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().isTrigger = trigger;
        if (dynamic) o.addComponent<Rigidbody>().useGravity = false;
        return o;
    }

    BulletPhysicsWorld& world;
    std::shared_ptr<RecordingLinkOpener> links;
    Gameplayhud* hud = nullptr;
};

}  // namespace tw::testing
