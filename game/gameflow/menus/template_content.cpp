#include "game/gameflow/menus/template_content.hpp"

#include "engine/loop/engine.hpp"

void TemplateContent::awake() {
    // Built below this object, so that it lands in this scene, and then made a root of it.
    tw::GameObject& built = engine().instantiate(content.resolve(engine().templates()), &gameObject());
    if (!under) built.setParent(nullptr);
}
