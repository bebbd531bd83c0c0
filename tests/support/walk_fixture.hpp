#pragma once
// Headless runs of the real game (content scenes, services, preferences in a data directory),
// played by a script as a player would, and read back from the state dump.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {

/// The menu's objects, as the scripts name them.
inline const std::string kMenu = "/MenuScreens/Canvas/MainMenu";
inline const std::string kLevels = "/MenuScreens/Canvas/LevelSelection";
inline const std::string kMenuLoader = "/MenuScreens/Canvas/Loading";
/// The first-launch consent panel of the start-up scene, and the script line that answers it.
inline const std::string kConsentPanel = "/ConsentCanvas/ConsentPanel";
inline const std::string kAnswerConsent = "click " + kConsentPanel + "/Yes\n";

class Walk : public ::testing::Test {
public:
    Walk() { config = shippedConfigWith({}); }

    /// Runs the game from `scene` (the start-up scene when empty) on a fresh data directory.
    nlohmann::json runFresh(const std::string& script, const std::string& scene = "") {
        ++launch_;
        return runAgain(script, scene);
    }
    /// Runs the game again on the data directory of the last run: a later launch.
    nlohmann::json runAgain(const std::string& script, const std::string& scene = "") {
        RunOptions o;
        o.scene = scene;
        o.config = config;
        o.dataDir = dataDir().string();
        o.dumpState = (dir / "state.json").string();
        std::ofstream(dir / "script.txt") << script;
        o.script = (dir / "script.txt").string();
        std::ostringstream err;
        const int code = runHeadless(o, err);
        EXPECT_EQ(code, 0) << err.str();
        std::ifstream f(dir / "state.json");
        return nlohmann::json::parse(f);
    }

    /// The data directory of the last run.
    std::filesystem::path dataDir() const { return dir / ("data" + std::to_string(launch_)); }
    /// A copy of the shipped configuration with each `from` text replaced by its `to`, to run
    /// with (`config`); returns its path.
    std::string shippedConfigWith(const std::vector<std::pair<std::string, std::string>>& replacements) {
        std::ifstream in(std::filesystem::path(TIDEWATER_TESTS_DIR) / ".." / "content" / "config" / "game.toml");
        std::stringstream text;
        text << in.rdbuf();
        std::string toml = text.str();
        std::vector<std::pair<std::string, std::string>> all = replacements;
        if (!maxInitialises) all.emplace_back("[sandbox.max]\nseed = 2\ninit_delay = 0.5\ninit_fails = false", "[sandbox.max]\nseed = 2\ninit_delay = 0.5\ninit_fails = true");
        for (const auto& [from, to] : all) {
            const std::size_t at = toml.find(from);
            if (at == std::string::npos) ADD_FAILURE() << "the shipped configuration has no " << from;
            else toml.replace(at, from.size(), to);
        }
        const std::filesystem::path file = dir / "game.toml";
        std::ofstream(file) << toml;
        return file.string();
    }

    // Readers of a dump.

    /// The dumped object at `path`; fails the test and returns null when there is none.
    static const nlohmann::json* object(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    static int count(const nlohmann::json& dump, const std::string& path) {
        int n = 0;
        for (const auto& o : dump["objects"]) n += o["path"] == path ? 1 : 0;
        return n;
    }
    /// Whether the object at `path` is shown (active in the hierarchy).
    static bool shown(const nlohmann::json& dump, const std::string& path) {
        const nlohmann::json* o = object(dump, path);
        return o != nullptr && (*o)["activeInHierarchy"].get<bool>();
    }
    /// The text of the label at `path`.
    static std::string text(const nlohmann::json& dump, const std::string& path) {
        for (const auto& t : dump["texts"])
            if (t["path"] == path) return t["text"];
        ADD_FAILURE() << "no text " << path;
        return {};
    }
    /// The stored preference `key`, null when absent.
    static nlohmann::json pref(const nlohmann::json& dump, const std::string& key) {
        return dump["prefs"].contains(key) ? dump["prefs"][key]["value"] : nlohmann::json();
    }
    static bool logged(const nlohmann::json& dump, const std::string& message) {
        for (const auto& l : dump["log"])
            if (l["message"] == message) return true;
        return false;
    }
    /// How many lines of the dump's log contain `text`.
    static int linesWith(const nlohmann::json& dump, const std::string& text) {
        int n = 0;
        for (const auto& l : dump["log"]) n += l["message"].get<std::string>().find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    /// The dump's analytics entries of `service`.
    static std::vector<nlohmann::json> analytics(const nlohmann::json& dump, const std::string& service) {
        std::vector<nlohmann::json> out;
        for (const auto& e : dump["analytics"])
            if (e["service"] == service) out.push_back(e);
        return out;
    }
    /// The lines of `file` in the data directory's analytics/ folder, as JSON.
    std::vector<nlohmann::json> analyticsLines(const std::string& file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dataDir() / "analytics" / file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    /// How many times `clip` was asked to play.
    static int plays(const nlohmann::json& dump, const std::string& clip) {
        int n = 0;
        for (const auto& s : dump["sounds"]) n += (s["action"] == "play" && s.value("clip", "") == clip) ? 1 : 0;
        return n;
    }

    /// Whether MAX initialises in the runs. Off by default: the ad policy starts loading only
    /// once both networks have initialised, so without MAX no ad comes up over what a walk looks
    /// at (the walks of ads turn it on).
    bool maxInitialises = false;
    /// The configuration file runs use: the shipped one, with MAX as `maxInitialises` says.
    std::string config;

protected:
    TempDir dir;

private:
    int launch_ = 0;
};

}  // namespace tw::testing
