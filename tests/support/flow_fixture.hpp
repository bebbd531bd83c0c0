#pragma once
// An engine with a live scene, helpers to build objects in it, and the run-long sound manager
// and data holder as the start-up scene keeps them, with the sound requests they make.
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/settings/sound_manager.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {

class FlowTest : public EngineTest {
protected:
    FlowTest() { engine.createScene("Test"); }

    GameObject& object(const std::string& name, GameObject* parent = nullptr) { return engine.createObject(name, parent); }
    template <class C>
    C& make(const std::string& name, GameObject* parent = nullptr) {
        return object(name, parent).addComponent<C>();
    }

    /// A sound manager (tagged "Sound", every clip set) and a data holder.
    SoundManager& services() {
        GameObject& o = object("SoundManager");
        o.setTag("Sound");
        auto& source = o.addComponent<AudioSource>();
        source.playOnAwake = false;
        auto& manager = o.addComponent<SoundManager>();
        manager.SoundAudioSource = source;
        manager.buttonClickSound = "click";
        manager.levelSuccessSound = "level_success";
        manager.levelFailSound = "level_fail";
        manager.RobotConvert = "robot_convert";
        manager.HappyFeelings = "happy_feelings";
        manager.great = "great";
        manager.WhatAreUDoing = "what_are_u_doing";
        manager.Blast = "blast";
        manager.ThrowPole = "fishing_cast";
        manager.Reeling = "fishing_reel";
        manager.ShipHorn = "ship_horn";
        manager.CheckPoint = "checkpoint";
        manager.HullHit = "hull_hit";
        make<Data_Container>("Data");
        return manager;
    }

    /// The sound requests with `action` ("play", "stop", ...) so far.
    std::vector<SoundRequest> requests(const std::string& action = "play") {
        std::vector<SoundRequest> out;
        for (const SoundRequest& r : audio(engine).requests())
            if (r.action == action) out.push_back(r);
        return out;
    }
    /// How many button clicks have played.
    int clicks() {
        int n = 0;
        for (const SoundRequest& r : requests()) n += r.clip == "click" ? 1 : 0;
        return n;
    }
};

}  // namespace tw::testing
