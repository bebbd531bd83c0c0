/*
 * Ties one ad SDK to an engine's frame loop. Providing the kit registers it as an engine service,
 * hooks its step into the input stage and adds its dump section; each step then moves a manual
 * clock and waits until the SDK's worker has run what fell due.
 */
#include "kits/admob_sandbox/admob_sandbox_kit.hpp"

#include <sstream>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"

namespace tw::admob {

AdmobSandboxKit::AdmobSandboxKit(Engine& engine, adsandbox::SandboxSettings settings, bool adsCloseByThemselves)
    : engine_(engine),
      clockAt_(engine.time().realTime()),
      sdk_(std::make_unique<MobileAdsSandbox>(std::move(settings), clock_)),
      adsCloseByThemselves_(adsCloseByThemselves) {}

void AdmobSandboxKit::step() {
    const double now = engine_.time().realTime();
    // The clock takes a difference, not a time: a kit made at real time 12.0 and first stepped at
    // 12.5 advances it by 0.5, since clockAt_ starts at the engine's time.
    clock_->advance(now - clockAt_);
    clockAt_ = now;
    sdk_->network().drain();
}

nlohmann::json AdmobSandboxKit::dump() const {
    nlohmann::json lines = nlohmann::json::array();
    std::istringstream text(sdk_->debuggerText());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

AdmobSandboxKit& provideAdmobSandbox(Engine& engine, adsandbox::SandboxSettings settings) {
    auto kit = std::make_shared<AdmobSandboxKit>(engine, std::move(settings));
    AdmobSandboxKit* raw = kit.get();
    engine.provide<AdmobSandboxKit>(kit);
    // Both callbacks keep a bare pointer, so the kit must outlive them; after the return only the
    // engine's shared pointer can hold it.
    engine.addInputStage([raw] { raw->step(); });
    stateDump(engine).addSection("admob", [raw] { return raw->dump(); });
    return *raw;
}

AdmobSandboxKit& admobSandbox(Engine& engine) {
    if (auto* kit = engine.service<AdmobSandboxKit>()) return *kit;
    adsandbox::SandboxSettings settings = adsandbox::SandboxSettings::defaults(true);
    if (const auto* config = engine.service<GameConfig>(); config != nullptr && !config->text.empty())
        settings = adsandbox::SandboxSettings::parse(config->text, config->source, true);
    return provideAdmobSandbox(engine, std::move(settings));
}

}  // namespace tw::admob
