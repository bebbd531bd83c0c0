#pragma once
// An engine set up as a session sets up the service kits: a data directory of its own, a
// reachability that tests switch, and a configuration (with analytics keys) whose sandbox
// tables a test may write before the first kit is made.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/data_directory.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/platform/reachability.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {

/// The data directory, a base so that it outlives the engine (whose kits write to it until
/// they are gone).
struct KitDataDir {
    TempDir dir;
};

class KitTest : protected KitDataDir, public EngineTest {
protected:
    KitTest() : reachability(std::make_shared<FixedReachability>()) {
        engine.provide<DataDirectory>(std::make_shared<DataDirectory>(DataDirectory{dir.path()}));
        engine.provide<Reachability>(reachability);
        configure("");
    }

    /// Uses the configuration `toml` (analytics keys are added) for the kits made from now on.
    void configure(const std::string& toml) {
        const std::string keys = "[gameanalytics]\ngame_key = \"test-game\"\nsecret_key = \"test-secret\"\n"
                                 "[bytebrew]\ngame_id = \"test-game\"\nsdk_key = \"test-sdk\"\n[app]\nversion = \"9.8.7\"\n";
        engine.provide<GameConfig>(std::make_shared<GameConfig>(GameConfig::parse(keys + toml, "test.toml")));
    }
    /// Runs frames until `done` holds (at most `maxFrames`); whether it came to hold.
    bool until(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) frames(1);
        return done();
    }
    void offline() { reachability->force(NetworkReachability::NotReachable); }

    std::shared_ptr<FixedReachability> reachability;
};

}  // namespace tw::testing
