#pragma once
// A fresh engine per test, with a quiet log and a 60 fps frame step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/engine.hpp"

namespace tw::testing {

/// A shared list of what happened, for components to append to.
using Journal = std::vector<std::string>;

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : journal(), log(std::make_shared<PlatformLog>(20000, false)), engine(TimeSettings{}, log) {}

    /// Runs `n` frames of 1/60 s.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    /// Runs frames for `seconds` of real time.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    bool logged(LogLevel level, const std::string& fragment) const { return log->contains(level, fragment); }

    Journal journal;  // declared before the engine: components may write to it while it shuts down
    std::shared_ptr<PlatformLog> log;
    Engine engine;
};

}  // namespace tw::testing
