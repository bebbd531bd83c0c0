/*
 * Derives a level button's marks from the stored progress and answers taps while the level is
 * locked. Refresh and the tap handler both ask locked(), which reads the stored value each time,
 * so a tap follows the progress as it is now. The shake and the notice timer run as separate
 * routines.
 */
#include "game/gameflow/menus/level_button_look.hpp"

#include "engine/loop/engine.hpp"
#include "engine/ui/button.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

namespace {
/// The sideways nudges of a shake, pixels, one every `kShakeStep` seconds of real time.
constexpr float kShake[] = {10.0f, -10.0f, 7.0f, -7.0f, 3.0f, 0.0f};
constexpr double kShakeStep = 0.04;
}  // namespace

// With 3 stored, levels 1 to 3 are open and 4 is locked. With nothing stored, only level 1 is
// open.
bool LevelButtonLook::locked() const { return level > engine().prefs().getInt(GameFlowKeys::unlockLevel, 1); }

void LevelButtonLook::Refresh() {
    const bool isLocked = locked();
    if (lockMark) lockMark->setActive(isLocked);
    // A locked level never shows the done mark, even if a completion is stored for it.
    if (doneMark) doneMark->setActive(!isLocked && engine().prefs().getInt(GameFlowKeys::levelCompleted(level), 0) == 1);
}

void LevelButtonLook::onPointerClick() {
    if (!locked()) return;
    // A second shake during the first would take a nudged position as `home_` and leave the button
    // off its place.
    if (!shaking_) startRoutine(shake());
    if (!lockedNotice) return;
    lockedNotice->text = level > 1 ? "LEVEL " + std::to_string(level) + " IS LOCKED: FINISH LEVEL " + std::to_string(level - 1) + " FIRST"
                                   : "LEVEL 1 IS LOCKED";
    lockedNotice->gameObject().setActive(true);
    startRoutine(hideNoticeLater());
}

void LevelButtonLook::onDisable() {
    // Hidden in the middle of a shake: back where it stands.
    if (shaking_) gameObject().transform().setLocalPosition(home_);
    shaking_ = false;
}

tw::Routine LevelButtonLook::shake() {
    tw::Transform& t = gameObject().transform();
    shaking_ = true;
    // Kept in a member so that onDisable can put the button back.
    home_ = t.localPosition();
    // Six nudges of 0.04 s each, about 0.24 s in all.
    for (const float dx : kShake) {
        t.setLocalPosition(home_ + glm::vec3(dx, 0.0f, 0.0f));
        co_await tw::wait::realSeconds(kShakeStep);
    }
    t.setLocalPosition(home_);
    shaking_ = false;
}

tw::Routine LevelButtonLook::hideNoticeLater() {
    const std::string shown = lockedNotice->text;
    co_await tw::wait::realSeconds(noticeTime);
    // A later tap (on this button or another) keeps the notice for its own time.
    if (lockedNotice && lockedNotice->text == shown) lockedNotice->gameObject().setActive(false);
}

void LevelButtonLook::describe(tw::TypeBuilder<LevelButtonLook>& t) {
    t.field("level", &LevelButtonLook::level)
        .field("lockMark", &LevelButtonLook::lockMark)
        .field("doneMark", &LevelButtonLook::doneMark)
        .field("lockedNotice", &LevelButtonLook::lockedNotice)
        .field("noticeTime", &LevelButtonLook::noticeTime)
        .op("Refresh", &LevelButtonLook::Refresh);
}
