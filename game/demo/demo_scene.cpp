/*
 * Builds the demo scene from code and runs it: a clock label refreshed each frame, and a director
 * whose repeating tick and routine run side by side until the routine loads the next scene.
 */
#include "game/demo/demo_scene.hpp"

void DemoClock::awake() { label = gameObject().getComponent<tw::Text>(); }

void DemoClock::update() {
    ++framesSeen;
    label->text = "frame " + std::to_string(engine().time().frameCount()) + " at " +
                  std::to_string(static_cast<int>(engine().time().time() * 1000)) + " ms";
}

void DemoDirector::start() {
    started = true;
    // The method is given by name, so the text must match the one registered in describe.
    invokeRepeating("Tick", 0.5, 0.5);
    startRoutine(run());
}

tw::Routine DemoDirector::run() {
    tw::GameObject& beacon = tw::require(gameObject().findChild("Beacon"), "child Beacon");
    for (int i = 0; i < 4; ++i) {
        co_await tw::wait::seconds(0.5);
        // Four flips, at about 0.5, 1, 1.5 and 2 seconds, leave the beacon in the state it started
        // in.
        beacon.setActive(!beacon.activeSelf());
        ++beaconFlips;
    }
    engine().log().info("demo finished after " + std::to_string(ticks) + " ticks");
    engine().loadScene(nextScene);
}

void registerDemoScenes(tw::Engine& engine) {
    tw::ComponentRegistry::global().add<DemoClock>();
    tw::ComponentRegistry::global().add<DemoDirector>();
    engine.scenes().add("Demo", [](tw::Scene& s) {
        tw::GameObject& clock = s.createObject("Clock");
        clock.addComponent<tw::Text>();
        clock.addComponent<DemoClock>();
        tw::GameObject& director = s.createObject("Director");
        director.addComponent<DemoDirector>();
        // Must be a child of the director under exactly this name, because run() looks it up
        // there.
        s.createObject("Beacon", &director);
    });
}
