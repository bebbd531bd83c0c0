#pragma once
// The typewriter intro on the text of the level's intro panel. At start it takes the text and
// empties the label; then it slides its parent to (0, -70, 0) over 4 s (out-bounce), waits
// 2.5 s of game time and types the text back about one character per two frames (playing
// `sound` on the object's audio source for each, when set). Once typed it releases the driving
// controls that the scene holds back: it shows "Up" and "Down", enables the images of
// "Joystick" and "MobileJoystick", sets the scale of "MiniMapCircle" to 1 and enables the
// buttons of "Pause" and "Help" (all looked up by name among the active objects).
//
// The slide and the first wait run on game time, so under the objective dialog's near-freeze
// the intro barely moves until the dialog is closed; the typing runs by frames.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class AutoType : public tw::Component {
    TW_COMPONENT(AutoType, tw::Component)
public:
    float letterPause = 0.2f;
    /// Clip played for each typed character; empty for none.
    std::string sound;
    std::vector<tw::Ref<tw::GameObject>> controls;

    static void describe(tw::TypeBuilder<AutoType>& t);

protected:
    void start() override;

private:
    tw::Routine typeText();
    /// Step 4: the held-back controls become usable.
    void releaseControls();

    std::string message;
};
