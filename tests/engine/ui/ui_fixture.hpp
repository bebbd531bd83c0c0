#pragma once
// An engine with a live scene and helpers to build interface objects in it.
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {

/// Records the values an interface event hands to its bound operations.
class ValueProbe : public Component {
    TW_COMPONENT(ValueProbe, Component)
public:
    std::vector<Value> received;
    void takeFloat(float v) { received.emplace_back(static_cast<double>(v)); }
    void takeBool(bool v) { received.emplace_back(v); }
    void takeText(std::string v) { received.emplace_back(std::move(v)); }

    static void describe(TypeBuilder<ValueProbe>& t) {
        t.op("TakeFloat", &ValueProbe::takeFloat).op("TakeBool", &ValueProbe::takeBool).op("TakeText", &ValueProbe::takeText);
    }
};

class UiTest : public EngineTest {
protected:
    UiTest() { engine.createScene("Test"); }

    GameObject& object(const std::string& name, GameObject* parent = nullptr) { return engine.createObject(name, parent); }
    template <class C>
    C& make(const std::string& name, GameObject* parent = nullptr) {
        return object(name, parent).addComponent<C>();
    }
    ValueProbe& probe() {
        if (!probe_) probe_ = &make<ValueProbe>("Probe");
        return *probe_;
    }

    static constexpr glm::vec2 kScreen{1280.0f, 720.0f};

private:
    ValueProbe* probe_ = nullptr;
};

}  // namespace tw::testing
