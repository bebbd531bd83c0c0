#pragma once
// How a surface looks: a shading, a colour (its alpha below 1 makes the surface see-through), an
// optional main texture from the picture library, and the settings of the sky and water
// shadings. A material is a value: each renderer holds its own, and the scene's sky is the one in
// RenderSettings.
//
// Shadings: Standard (lit by the scene's lights, with fog), Unlit (its colour as it is, with fog),
// Water (lit, with moving ripples and a sheen of the sky), Skybox (the sky: a gradient from
// `groundColor` through `horizonColor` to `color` overhead, drifting clouds, and the main
// texture as a panorama when one is set, all turned by `rotation` about the vertical axis).
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace tw {

struct Material {
    enum class Shader { Standard, Unlit, Water, Skybox };

    Shader shader = Shader::Standard;
    /// Surface colour (the texture's tint); alpha below 1 blends the surface over what is behind.
    glm::vec4 color{1.0f};
    /// Resource path of the main texture (see PictureLibrary); empty for none.
    std::string mainTexture;
    /// Repeats and shift of the texture across the surface.
    glm::vec2 textureScale{1.0f};
    glm::vec2 textureOffset{0.0f};
    /// Light the surface gives off itself (rgb; alpha unused): lamps, glowing markers.
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    /// Draw both faces of each triangle (flags, planes seen from below).
    bool doubleSided = false;
    /// Skybox: the colour at the horizon, and below it.
    glm::vec4 horizonColor{0.78f, 0.86f, 0.93f, 1.0f};
    glm::vec4 groundColor{0.36f, 0.4f, 0.42f, 1.0f};
    /// Skybox: turn about the vertical axis, in degrees (the float "_Rotation").
    float rotation = 0.0f;
    /// Skybox: how cloudy the sky is, 0 to 1 (the float "_Cloudiness").
    float cloudiness = 0.5f;

    /// True when the colour's alpha makes the surface see-through.
    bool transparent() const { return color.a < 0.999f; }

    /// Named float properties as shaders know them: "_Rotation" is `rotation`, "_Cloudiness" is
    /// `cloudiness`; other names are kept for components that read them back.
    void setFloat(std::string_view name, float value);
    /// The named float, or 0 when it was never set.
    float getFloat(std::string_view name) const;
    bool hasFloat(std::string_view name) const;

    /// The names of the shadings, for enum fields ("Standard", "Unlit", "Water", "Skybox").
    static const char* shaderName(Shader s);

private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace tw
