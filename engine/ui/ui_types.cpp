/*
 * Fills the global component registry with the concrete interface components, one add per type.
 * UiGraphic is not among them; it is abstract, since populateMesh is pure virtual.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace tw {

void registerUiTypes() {
    auto& types = ComponentRegistry::global();
    types.add<RectTransform>();
    types.add<Canvas>();
    types.add<Text>();
    types.add<Image>();
    types.add<Button>();
    types.add<EventTrigger>();
    types.add<Slider>();
    types.add<Toggle>();
    types.add<InputField>();
}

}  // namespace tw
