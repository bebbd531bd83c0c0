#pragma once
// The splash screen: as soon as its scene starts it loads the scene "Menu" (a plain load that
// replaces the splash). Later returns to the main menu load "MainMenu" instead.
#include "engine/scene/component.hpp"

class splash : public tw::Component {
    TW_COMPONENT(splash, tw::Component)
public:
    static void describe(tw::TypeBuilder<splash>& t) { t.op("mainmenu", &splash::mainmenu); }

protected:
    void start() override { mainmenu(); }

private:
    /// Loads "Menu".
    void mainmenu();
};
