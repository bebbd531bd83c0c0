#include "game/gameflow/level/pause_shortcut.hpp"

#include "engine/loop/engine.hpp"
#include "engine/ui/pointer_events.hpp"

namespace {

/// Taps `button` when a player could press it now.
void tapIfUsable(tw::Button& button) {
    if (button.isActiveAndEnabled() && button.interactable) tw::pointerTap(button.gameObject());
}

}  // namespace

void PauseShortcut::update() {
    if (!engine().input().getKeyDown(key)) return;
    // One tap per press: the dialog's state before the tap decides which button it is.
    tapIfUsable(pauseDialog->activeInHierarchy() ? *resumeButton : *pauseButton);
}

void PauseShortcut::describe(tw::TypeBuilder<PauseShortcut>& t) {
    t.field("key", &PauseShortcut::key)
        .field("pauseButton", &PauseShortcut::pauseButton)
        .field("resumeButton", &PauseShortcut::resumeButton)
        .field("pauseDialog", &PauseShortcut::pauseDialog);
}
