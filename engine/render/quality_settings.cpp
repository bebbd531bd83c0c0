/*
 * Keeps the quality levels, the index in use and a requested resolution, and derives the drawn
 * size of the 3D scene from them. Both ways of creating the settings go through install(), which
 * registers them as an engine service and adds their state-dump section. particleShare() only
 * looks the service up and does not create it.
 */
#include "engine/render/quality_settings.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"

namespace tw {

QualitySettings::QualitySettings(std::vector<QualityLevel> levels) : levels_(std::move(levels)) {
    if (levels_.empty()) levels_ = defaultQualityLevels();
    // Set after the fallback: on an empty list this would be -1, and current() indexes without a
    // check.
    current_ = levelCount() - 1;
}

int QualitySettings::setLevel(int index) {
    current_ = std::clamp(index, 0, levelCount() - 1);
    return current_;
}

void QualitySettings::setResolution(int width, int height) {
    requested_ = width >= 1 && height >= 1 ? glm::ivec2(width, height) : glm::ivec2(0, 0);
}

glm::ivec2 QualitySettings::sceneSize(glm::ivec2 screen) const {
    if (screen.x < 1 || screen.y < 1) return {1, 1};
    // Only the requested height counts; the width follows from the screen's shape.
    const int lines = requested_.y >= 1 ? std::min(requested_.y, screen.y) : screen.y;
    // The 1e-3 makes up for float scales just under their decimal value: 1080 lines at 0.7f give
    // 755.99999, which floor alone would cut to 755 instead of 756. On a 1920 x 1080 screen the
    // width is then 1344.
    const double height = std::max(1.0, std::floor(lines * static_cast<double>(current().renderScale) + 1e-3));
    const double width = std::max(1.0, std::floor(height * screen.x / screen.y + 1e-3));
    return {static_cast<int>(width), static_cast<int>(height)};
}

namespace {

nlohmann::json levelJson(const QualityLevel& l) {
    return {{"name", l.name},          {"renderScale", l.renderScale},       {"shadows", l.shadows},
            {"shadowResolution", l.shadowResolution}, {"shadowDistance", l.shadowDistance}, {"fog", l.fog},
            {"particleShare", l.particleShare},       {"drawDistance", l.drawDistance}};
}

QualitySettings& install(Engine& engine, std::shared_ptr<QualitySettings> s) {
    engine.provide<QualitySettings>(s);
    // A weak pointer, so the section does not keep the settings alive; once they are gone it
    // reports null.
    stateDump(engine).addSection("quality", [q = std::weak_ptr<QualitySettings>(s)] {
        const auto settings = q.lock();
        if (!settings) return nlohmann::json();
        const glm::ivec2 r = settings->requestedResolution();
        return nlohmann::json{{"level", settings->level()},
                              {"levels", settings->levelCount()},
                              {"settings", levelJson(settings->current())},
                              {"requestedResolution", r.y >= 1 ? nlohmann::json::array({r.x, r.y}) : nlohmann::json()}};
    });
    return *s;
}

}  // namespace

QualitySettings& qualitySettings(Engine& engine) {
    if (auto* s = engine.service<QualitySettings>()) return *s;
    return install(engine, std::make_shared<QualitySettings>());
}

QualitySettings& provideQualitySettings(Engine& engine, std::vector<QualityLevel> levels) {
    return install(engine, std::make_shared<QualitySettings>(std::move(levels)));
}

float particleShare(const Engine& engine) {
    const auto* s = engine.service<QualitySettings>();
    return s != nullptr ? s->current().particleShare : 1.0f;
}

}  // namespace tw
