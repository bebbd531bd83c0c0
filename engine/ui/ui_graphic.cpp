/*
 * Builds an element's quads on demand and keeps them. Each mesh call lays out the frame, gathers
 * the enabled modifiers and writes what the mesh depends on into a byte key; only a changed key or
 * the dirty flag makes populateMesh and the modifiers run again.
 */
#include "engine/ui/ui_graphic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/loop/engine.hpp"
#include "engine/scene/game_object.hpp"

namespace tw {

namespace {
std::uint8_t channel(float c) {
    // std::clamp lets NaN through and lround has no defined result for it. In range, 0.5 gives
    // 127.5, which rounds to 128.
    if (std::isnan(c)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

glm::u8vec4 UiGraphic::color32() const { return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)}; }

void UiGraphic::addQuad(std::vector<UiVertex>& out, const UiRect& rect, glm::u8vec4 c, glm::vec2 uvMin, glm::vec2 uvMax) {
    const glm::vec2 lo = rect.min, hi = rect.max();
    out.push_back(UiVertex{{lo.x, lo.y}, c, {uvMin.x, uvMin.y}});
    out.push_back(UiVertex{{lo.x, hi.y}, c, {uvMin.x, uvMax.y}});
    out.push_back(UiVertex{{hi.x, hi.y}, c, {uvMax.x, uvMax.y}});
    out.push_back(UiVertex{{hi.x, lo.y}, c, {uvMax.x, uvMin.y}});
}

const std::vector<UiVertex>& UiGraphic::mesh(glm::vec2 screenSize) {
    const UiFrame frame = layoutFrame(gameObject(), screenSize);
    std::vector<std::pair<Component*, MeshModifier*>> modifiers;
    for (const auto& c : gameObject().components())
        if (!c->destroyed() && c->enabled())
            if (auto* m = dynamic_cast<MeshModifier*>(c.get())) modifiers.emplace_back(c.get(), m);

    std::string key;
    appendKey(key, frame);
    appendKey(key, color);
    for (const auto& m : modifiers) {
        // The pointer stands for the modifier's identity, so adding, removing or reordering
        // modifiers changes the key even when their settings append nothing.
        appendKey(key, m.second);
        m.second->appendMeshKey(key);
    }
    appendMeshKey(key);
    if (!dirty_ && key == builtKey_) return mesh_;

    mesh_.clear();
    populateMesh(mesh_, frame);
    // A failing modifier is logged; the mesh keeps what the others made of it.
    for (const auto& [component, modifier] : modifiers)
        engine().guard(component, "modifyMesh", [&, m = modifier] { m->modifyMesh(mesh_); });
    builtKey_ = std::move(key);
    dirty_ = false;
    ++builds_;
    return mesh_;
}

}  // namespace tw
