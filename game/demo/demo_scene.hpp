#pragma once
// A small scene built in code that exercises the engine core: frame hooks, a delayed call, a
// waiting routine and a scene change. "Demo" counts for two seconds and then loads "DemoEnd".
#include "engine/loop/engine.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/text.hpp"

/// Shows the frame count and the game clock in a label every frame.
class DemoClock : public tw::Component {
    TW_COMPONENT(DemoClock, tw::Component)
public:
    tw::Ref<tw::Text> label;
    int framesSeen = 0;

protected:
    void awake() override;
    void update() override;
};

/// Counts ticks of a repeating delayed call; a routine flips a beacon every half second and,
/// after two seconds, loads `nextScene`.
class DemoDirector : public tw::Component {
    TW_COMPONENT(DemoDirector, tw::Component)
public:
    std::string nextScene = "DemoEnd";
    int ticks = 0;
    int beaconFlips = 0;
    bool started = false;

    void Tick() { ++ticks; }

    static void describe(tw::TypeBuilder<DemoDirector>& t) {
        t.field("nextScene", &DemoDirector::nextScene).op("Tick", &DemoDirector::Tick);
    }

protected:
    void start() override;

private:
    tw::Routine run();
};

/// Registers the demo component types and the scene "Demo" ("DemoEnd" is content/scenes/DemoEnd.json).
void registerDemoScenes(tw::Engine& engine);
