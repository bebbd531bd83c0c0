#pragma once
// The pause key of the gameplay scene: Escape on a keyboard (the window also reports a game
// controller's Start and Back buttons and Android's back button as Escape). It works the pause
// dialog as its buttons do: while the dialog is hidden the key taps the pause button, while it
// is shown the key taps its resume button. A button that could not be pressed now (hidden with
// the controls canvas under the objective dialog or after the outcome, held back by the intro,
// not interactable) is not pressed by the key either.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"

class PauseShortcut : public tw::Component {
    TW_COMPONENT(PauseShortcut, tw::Component)
public:
    /// The key, by the engine's key names.
    std::string key = "Escape";
    tw::Ref<tw::Button> pauseButton;
    tw::Ref<tw::Button> resumeButton;
    tw::Ref<tw::GameObject> pauseDialog;

    static void describe(tw::TypeBuilder<PauseShortcut>& t);

protected:
    void update() override;
};
