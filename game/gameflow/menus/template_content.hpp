#pragma once
// Builds an object template at the root of its own scene when it wakes: one screen layout
// shared by several scenes (the main menu of "Menu" and "MainMenu"). With `under` the built
// object stays below this one (the loading screen's layout inside each scene's loader). The
// template's components wake with the scene's.
#include "engine/scene/component.hpp"
#include "engine/scene/template_ref.hpp"

class TemplateContent : public tw::Component {
    TW_COMPONENT(TemplateContent, tw::Component)
public:
    /// The template to build.
    tw::TemplateRef content;
    /// Keep the built object below this one instead of making it a root of the scene.
    bool under = false;

    static void describe(tw::TypeBuilder<TemplateContent>& t) {
        t.field("content", &TemplateContent::content).instantiatesOnWake().field("under", &TemplateContent::under);
    }

protected:
    void awake() override;
};
