/*
 * Polls the shown ship's remaining hits each frame and redraws the bar only when the number
 * differs from the one last shown. `ship()` finds the damage component, `update()` compares it
 * with `ship_` and `shown_`, and `write()` turns the stored numbers into fill and text.
 */
#include "game/gameflow/level/hull_bar.hpp"

#include <algorithm>

#include "engine/loop/engine.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/gameflow/level/gameplay_sound.hpp"
#include "game/gameflow/level/level_fail.hpp"

LevelFail* HullBar::ship() const {
    if (!hud) return nullptr;
    for (const tw::Ref<tw::GameObject>& vehicle : hud->player)
        if (const tw::GameObject* v = vehicle.get(); v != nullptr && v->activeInHierarchy()) return v->getComponent<LevelFail>();
    return nullptr;
}

void HullBar::update() {
    // Runs before the ship lookup, so a flash still ends when no ship is shown.
    if (flashLeft_ > 0.0f) {
        flashLeft_ -= static_cast<float>(engine().time().deltaTime());
        if (flashLeft_ <= 0.0f && flash) flash->setActive(false);
    }
    LevelFail* damage = ship();
    if (damage == nullptr) return;
    if (ship_.get() != damage) {  // a new ship: the bar starts full
        ship_ = *damage;
        // At least 1, because `write()` divides by this.
        full_ = std::max(damage->powerLeft(), 1);
        shown_ = damage->powerLeft();
        write();
        return;
    }
    const int left = damage->powerLeft();
    if (left == shown_) return;
    // With 5 at the start, a drop to 4 gives a fill of 0.8 and "HULL 4 / 5"; a rise redraws
    // without sound or flash.
    if (left < shown_) {
        playGameplaySound(kHitSound);
        if (flash) {
            flash->setActive(true);
            flashLeft_ = flashTime;
        }
    }
    shown_ = left;
    write();
}

void HullBar::write() {
    if (fill) fill->fillAmount = static_cast<float>(std::clamp(shown_, 0, full_)) / static_cast<float>(full_);
    if (label) label->text = "HULL " + std::to_string(std::max(shown_, 0)) + " / " + std::to_string(full_);
}

void HullBar::describe(tw::TypeBuilder<HullBar>& t) {
    t.field("hud", &HullBar::hud).field("fill", &HullBar::fill).field("label", &HullBar::label).field("flash", &HullBar::flash).field("flashTime", &HullBar::flashTime);
}
