#pragma once
// Builds an object template at the root of its own scene when it wakes: one screen layout
// shared by several scenes (the main menu of "Menu" and "MainMenu"). The template's components
// wake with the scene's.
#include "engine/scene/component.hpp"
#include "engine/scene/template_ref.hpp"

class TemplateContent : public tw::Component {
    TW_COMPONENT(TemplateContent, tw::Component)
public:
    /// The template to build.
    tw::TemplateRef content;

    static void describe(tw::TypeBuilder<TemplateContent>& t) { t.field("content", &TemplateContent::content).instantiatesOnWake(); }

protected:
    void awake() override;
};
