/*
 * Runs the sandbox SDK on the engine's frames and puts its ads on a panel in the engine's scenes.
 * The free functions find or make the engine's kit and hook it up: provide registers it as a
 * service, adds a render stage that calls catchUp with the real time, and adds its section to the
 * state dump.
 */
#include "kits/max_sandbox/max_sandbox_kit.hpp"

#include <sstream>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"

namespace tw::max {

MaxSandboxKit::MaxSandboxKit(Engine& engine, adsandbox::SandboxSettings settings)
    : engine_(engine), sdk_(std::move(settings), clock_) {
    sdk_.setPresenter(&presenter_);
}

MaxSandboxKit::~MaxSandboxKit() { sdk_.setPresenter(nullptr); }

void MaxSandboxKit::catchUp(double seconds) {
    // The clock takes a step, not a time: at 2.0 with seconds 2.5 it moves on by 0.5. It must move
    // before the drain, which waits for the work due by the clock's time.
    clock_->advance(seconds - clock_->now());
    sdk_.network().drain();
}

nlohmann::json MaxSandboxKit::dump() const {
    nlohmann::json lines = nlohmann::json::array();
    std::istringstream text(sdk_.debuggerText());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

bool MaxSandboxKit::PanelPresenter::present(const adsandbox::TestAdRequest& request, adsandbox::TestAdCallbacks callbacks) {
    Engine& engine = kit_.engine_;
    // The panel found or made is kept for later ads; the search runs again only when the reference
    // is empty.
    if (!panel_) {
        if (auto* live = engine.findObjectOfType<adsandbox::TestAdPanel>()) {
            panel_ = *live;
        } else {
            GameObject& holder = engine.persistentScene().createObject("MaxTestAds");
            panel_ = holder.addComponent<adsandbox::TestAdPanel>();
        }
    }
    panel_->closesByItself = kit_.closeByThemselves_;
    return panel_->present(request, std::move(callbacks));
}

namespace {

MaxSandboxKit& provide(Engine& engine, adsandbox::SandboxSettings settings) {
    auto kit = std::make_shared<MaxSandboxKit>(engine, std::move(settings));
    engine.provide<MaxSandboxKit>(kit);
    // The stage holds the kit weakly, so it does not keep the kit alive and does nothing once it
    // is gone.
    const std::weak_ptr<MaxSandboxKit> weak = kit;
    // The render phase comes after every step of the frame that may ask the SDK for something
    // and before the queue phase that takes its answers.
    engine.addRenderStage([weak, &engine] {
        if (auto k = weak.lock()) k->catchUp(engine.time().realTime());
    });
    MaxSandboxKit* raw = kit.get();
    stateDump(engine).addSection("max_sandbox", [raw] { return raw->dump(); });
    return *raw;
}

}  // namespace

MaxSandboxKit& provideMaxSandboxKit(Engine& engine, adsandbox::SandboxSettings settings) { return provide(engine, std::move(settings)); }

MaxSandboxKit& maxSandboxKit(Engine& engine) {
    if (MaxSandboxKit* kit = engine.service<MaxSandboxKit>()) return *kit;
    adsandbox::SandboxSettings settings = adsandbox::SandboxSettings::defaults(false);
    // Without a configuration text the defaults stand. A bad table leaves as ConfigError before
    // any kit is provided.
    if (const auto* config = engine.service<GameConfig>(); config != nullptr && !config->text.empty()) {
        try {
            settings = adsandbox::SandboxSettings::parse(config->text, config->source, false);
        } catch (const adsandbox::SandboxSettingsError& e) {
            throw ConfigError(e.what());
        }
    }
    return provide(engine, std::move(settings));
}

}  // namespace tw::max
