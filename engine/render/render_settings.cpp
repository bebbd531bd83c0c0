/*
 * Describes the fields of a scene's drawing settings by name, so that data can set them on the
 * component. They land in the component's own copy, and Apply, also offered as an operation,
 * copies that whole into the engine's settings.
 */
#include "engine/render/render_settings.hpp"

namespace tw {

namespace {
RenderSettings& settingsOf(SceneRenderSettings& s) { return s.settings; }
}  // namespace

void SceneRenderSettings::describe(TypeBuilder<SceneRenderSettings>& t) {
    FieldType fogMode = field_detail::typeOf<FogMode>();
    // The names and numbers must match FogMode, whose values count up from 0 in this order.
    fogMode.enumNames = {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}};
    t.addField(nestedField("ambientLight", settingsOf, &RenderSettings::ambientLight))
        .addField(nestedField("fog", settingsOf, &RenderSettings::fog))
        .addField(nestedField("fogMode", settingsOf, &RenderSettings::fogMode, fogMode))
        .addField(nestedField("fogColor", settingsOf, &RenderSettings::fogColor))
        .addField(nestedField("fogDensity", settingsOf, &RenderSettings::fogDensity))
        .addField(nestedField("fogStartDistance", settingsOf, &RenderSettings::fogStartDistance))
        .addField(nestedField("fogEndDistance", settingsOf, &RenderSettings::fogEndDistance));
    addMaterialFields<SceneRenderSettings>(t, [](SceneRenderSettings& s) -> Material& { return s.settings.skybox; }, "sky");
    t.op("Apply", &SceneRenderSettings::Apply);
}

}  // namespace tw
