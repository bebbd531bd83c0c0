#pragma once
// A fresh engine with a Device, helpers to build and load scenes in code, and a feeder that
// reports touches during the input phase of the next frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/device.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "tests/support/engine_fixture.hpp"

class SharedBaseTest : public tw::testing::EngineTest {
protected:
    SharedBaseTest() : device(std::make_shared<tw::Device>()) {
        engine.provide<tw::Device>(device);
        engine.addInputStage([this] {
            if (auto feed = std::exchange(nextInput, nullptr)) feed();
        });
    }
    ~SharedBaseTest() override { DebugLogExtensions::SetRunningInDevelopmentEnvironment(false); }

    /// Registers the scene `name` built by `build` and loads it in the next frame.
    void loadBuilt(const std::string& name, std::function<void(tw::Scene&)> build) {
        engine.scenes().add(name, std::move(build));
        engine.loadScene(name);
    }
    /// A live scene to add objects to directly.
    tw::Scene& liveScene() {
        if (tw::Scene* s = engine.activeScene()) return *s;
        return engine.createScene("Test");
    }
    /// An object in the live scene with a component of type C.
    template <class C>
    C& make(const std::string& objectName) {
        return liveScene().createObject(objectName).addComponent<C>();
    }
    /// A logging switch that writes unforced messages (as a device build set up for logs).
    DebugLogExtensions& verboseLogging() {
        auto& logs = make<DebugLogExtensions>("Logs");
        logs.onlyDebugInEditorMode = false;
        return logs;
    }
    /// Reports finger 0 at `position` in `phase` in the next frame, and runs that frame.
    void touch(glm::vec2 position, tw::TouchPhase phase) {
        nextInput = [this, position, phase] {
            engine.input().setTouch(0, position, phase);
            engine.input().setMousePosition(position);
        };
        frames(1);
    }

    std::shared_ptr<tw::Device> device;
    std::function<void()> nextInput;
};
