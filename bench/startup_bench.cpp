// Start-up headless: from setting the session up (platform services, service kits, content)
// to the main menu on screen with every start-up service up (Firebase's app, GameAnalytics and
// ByteBrew initialised), on a later launch (no consent panel) and on a first launch answered at
// once. Wall time; the virtual clock to the menu is the loading screen's 2 s and the splash.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/runner.hpp"
#include "engine/loop/engine.hpp"
#include "game/connectivity/consent_keys.hpp"
#include "game/connectivity/set_user_access_value_for_ad_networkds.hpp"
#include "kits/bytebrew/byte_brew_sdk.hpp"
#include "kits/firebase/firebase_sdk.hpp"
#include "kits/gameanalytics/game_analytics_sdk.hpp"

namespace {

constexpr long kFrameCap = 60L * 30;

bool servicesUp(tw::Engine& engine) {
    tw::GameObject* menu = engine.findByPath("/MenuScreens/Canvas/MainMenu");
    return menu != nullptr && menu->activeInHierarchy() && firebase(engine).defaultInstance() != nullptr &&
           gameAnalytics(engine).isInitialized() && byteBrew(engine).isByteBrewInitialized();
}

void startUp(benchmark::State& state, bool firstLaunch) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tidewater-startup-bench";
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        tw::RunOptions o;
        o.dataDir = dir.string();
        std::ostringstream err;
        int code = 0;
        std::unique_ptr<tw::Session> session = tw::startSession(o, true, err, code);
        if (!session) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        tw::Engine& engine = *session->engine;
        if (!firstLaunch) engine.prefs().setInt(ConsentKeys::IsConsentSetted, 1);
        frames = 0;
        while (!servicesUp(engine) && frames < kFrameCap) {
            engine.runFrame(1.0 / 60.0);
            ++frames;
            if (firstLaunch && frames == 1) SetUserAccessValueForAdNetworkds::Instance()->SetConsentToYes();
        }
        if (frames >= kFrameCap) state.SkipWithError("the menu did not come up");
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(dir);
}

void BM_StartUpToTheMenuLaterLaunch(benchmark::State& state) { startUp(state, false); }
void BM_StartUpToTheMenuFirstLaunch(benchmark::State& state) { startUp(state, true); }

BENCHMARK(BM_StartUpToTheMenuLaterLaunch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToTheMenuFirstLaunch)->Unit(benchmark::kMillisecond);

}  // namespace
