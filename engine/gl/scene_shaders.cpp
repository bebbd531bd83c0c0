/*
 * Supplies the GLSL source of three programs, for meshes, sky and particles, each a vertex string
 * and a fragment string that are compiled as a pair. Each vertex program hands its outputs to its
 * fragment program by name, so a rename has to be made in both strings. The fog macro is joined
 * into the fragment strings by literal concatenation, so those programs share the same fog
 * uniforms and formula. The strings hold no version line, which has to be put in front before they
 * compile. Light array sizes are written as plain numbers and must stay equal to the constants in
 * the header.
 */
#include "engine/gl/scene_shaders.hpp"

namespace tw::gl::shaders {

// Fog shared by the fragment programs: uFog = (mode, density, start, end) with mode 0 off,
// 1 linear, 2 exponential, 3 exponential squared.
#define TW_FOG_GLSL                                                                    \
    "uniform vec4 uFog;\n"                                                             \
    "uniform vec3 uFogColor;\n"                                                        \
    "vec3 applyFog(vec3 c, float dist) {\n"                                            \
    "    float f = 1.0;\n"                                                             \
    "    if (uFog.x > 0.5 && uFog.x < 1.5) f = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);\n" \
    "    else if (uFog.x > 1.5 && uFog.x < 2.5) f = exp(-uFog.y * dist);\n"           \
    "    else if (uFog.x > 2.5) f = exp(-(uFog.y * dist) * (uFog.y * dist));\n"       \
    "    return mix(uFogColor, c, f);\n"                                               \
    "}\n"

// The world position is worked out once and used twice, for the clip position and as vWorld, from
// which the fragment program derives fog distance, shadow lookup and water waves. Normals take
// their own matrix because uModel would tilt them under uneven scaling. They are left unnormalised
// here, since interpolation across a triangle shortens them anyway and the fragment program
// normalises.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Vertex alpha weighs the material tint: with uColor red at 0.5, no texture and vertex alpha 0.5,
// red is scaled by 0.75. Only directional light 0 is shadowed, so the light the shadow map was
// drawn for must come first. Light directions are used as given and must have unit length. Water
// replaces the normal with waves for shading but keeps the surface normal for the shadow offset,
// so ripples do not shift the shadow lookup. Points outside the map count as lit. Point lights
// fall off by the square, leaving a quarter at half range.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform int uShading;          // 0 standard, 1 unlit, 2 water
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform float uHasTexture;
uniform vec4 uTextureTransform;  // scale xy, offset zw
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uLightDirection[2];
uniform vec3 uLightColor[2];
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform float uTime;
// The sun's shadow map (see ShadowMap): on or off, world to map, the world size of a texel and
// the distance from the camera at which shadows have faded out.
uniform float uShadowOn;
uniform mat4 uShadowMatrix;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowDistance;
)" TW_FOG_GLSL R"(
// How much of the sun reaches this point (0 in full shadow, 1 in the open), filtered over
// 3 x 3 texels; the point is moved a little off the surface so it does not shade itself.
float sunLight(vec3 n, vec3 l, float dist) {
    if (uShadowOn < 0.5) return 1.0;
    float grazing = 1.0 - max(dot(n, l), 0.0);
    vec3 p = vWorld + n * uShadowTexel * (0.8 + 1.5 * grazing);
    vec4 s = uShadowMatrix * vec4(p, 1.0);
    vec3 c = s.xyz / s.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    vec2 texelStep = vec2(1.0 / float(textureSize(uShadowMap, 0).x));
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, vec3(c.xy + vec2(float(x), float(y)) * texelStep, c.z));
    return mix(sum / 9.0, 1.0, smoothstep(uShadowDistance * 0.8, uShadowDistance, dist));
}
vec3 waterNormal(vec3 p) {
    // A few travelling waves, their slopes summed into a normal.
    float t = uTime;
    vec2 d = vec2(0.0);
    d += 0.18 * vec2(0.9, 0.4) * cos(dot(p.xz, vec2(0.9, 0.4)) * 0.7 + t * 1.3);
    d += 0.12 * vec2(-0.3, 1.0) * cos(dot(p.xz, vec2(-0.3, 1.0)) * 1.3 + t * 1.7);
    d += 0.07 * vec2(0.7, -0.7) * cos(dot(p.xz, vec2(0.7, -0.7)) * 2.9 + t * 2.3);
    d += 0.04 * vec2(-0.8, -0.6) * cos(dot(p.xz, vec2(-0.8, -0.6)) * 5.3 + t * 3.1);
    return normalize(vec3(-d.x, 1.0, -d.y));
}
void main() {
    vec4 tex = uHasTexture > 0.5 ? texture(uTexture, vUv * uTextureTransform.xy + uTextureTransform.zw) : vec4(1.0);
    // The vertex colour's alpha says how much the material's colour (and texture) applies.
    vec3 tint = mix(vec3(1.0), uColor.rgb * tex.rgb, vColor.a);
    vec3 base = vColor.rgb * tint;
    float alpha = uColor.a * mix(1.0, tex.a, vColor.a);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uCameraPosition - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 0.0001);
    vec3 lit;
    if (uShading == 1) {
        lit = base;
    } else {
        float shininess = 24.0, specularStrength = 0.12;
        vec3 surface = n;
        if (uShading == 2) {
            n = waterNormal(vWorld);
            shininess = 90.0;
            specularStrength = 0.9;
        }
        vec3 diffuse = uAmbient;
        vec3 specular = vec3(0.0);
        for (int i = 0; i < 2; ++i) {
            if (i >= uDirectionalCount) break;
            vec3 l = -uLightDirection[i];
            float ndl = max(dot(n, l), 0.0);
            float open = i == 0 ? sunLight(surface, l, dist) : 1.0;
            diffuse += uLightColor[i] * ndl * open;
            vec3 h = normalize(l + v);
            specular += uLightColor[i] * pow(max(dot(n, h), 0.0), shininess) * (ndl > 0.0 ? open : 0.0);
        }
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosition[i] - vWorld;
            float len = length(d);
            float fall = clamp(1.0 - len / max(uPointRange[i], 0.001), 0.0, 1.0);
            diffuse += uPointColor[i] * max(dot(n, d / max(len, 0.0001)), 0.0) * fall * fall;
        }
        lit = base * diffuse + specular * specularStrength;
        if (uShading == 2) {
            // Water shows the sky at grazing angles and its own colour when seen from above.
            float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
            vec3 sky = mix(uHorizonColor, uSkyColor, 0.35);
            lit = mix(lit, sky + specular * specularStrength, clamp(fresnel * 0.85, 0.0, 0.85));
        }
    }
    lit += uEmission;
    fragColor = vec4(applyFog(lit, dist), alpha);
}
)";

// Needs no vertex buffer: a draw of three vertices gives the corners (-1, -1), (3, -1) and (-1, 3)
// for gl_VertexID 0, 1 and 2, and clipping trims the rest. With z equal to w the depth lands on
// the far plane at 1.0, so a less-or-equal depth test is needed for the sky to pass against a
// buffer cleared to 1.0.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected to the far plane, and its direction from the camera picks the colour.
// The rotation turns only the texture, gradient and clouds; the sun and the fog band use the
// unrotated direction and stay put. With a texture, uZenith acts as its tint. The cloud noise
// weights add up to 1, so a cloudiness of 0.4 starts clouds at noise 0.6 and makes them full at
// 0.95. Adding 0.12 to the height keeps the cloud coordinates finite at the horizon. Fog here
// depends on height: 85 percent at the horizon, none from 0.3 up or down.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uRotation;   // radians
uniform float uCloudiness;
uniform float uTime;
uniform vec3 uSunDirection;  // the way sunlight travels
uniform vec3 uSunColor;
uniform sampler2D uTexture;
uniform float uHasTexture;
)" TW_FOG_GLSL R"(
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float c = cos(uRotation), s = sin(uRotation);
    vec3 d = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
    vec3 color;
    if (uHasTexture > 0.5) {
        float u = atan(d.z, d.x) / 6.2831853 + 0.5;
        float v = acos(clamp(d.y, -1.0, 1.0)) / 3.1415927;
        color = texture(uTexture, vec2(u, 1.0 - v)).rgb * uZenith;
    } else {
        float y = d.y;
        color = y > 0.0 ? mix(uHorizon, uZenith, pow(y, 0.45)) : mix(uHorizon, uGround, pow(min(-y * 4.0, 1.0), 0.6));
        if (y > 0.0 && uCloudiness > 0.0) {
            vec2 q = d.xz / (y + 0.12) * 1.6 + vec2(uTime * 0.01, 0.0);
            float n = noise(q) * 0.5 + noise(q * 2.1) * 0.3 + noise(q * 4.3) * 0.2;
            float cover = smoothstep(1.0 - uCloudiness, 1.0 - uCloudiness + 0.35, n);
            color = mix(color, vec3(0.96), cover * smoothstep(0.0, 0.15, y) * 0.85);
        }
    }
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 900.0) * 4.0 + pow(sun, 12.0) * 0.15) * step(0.0, dir.y + 0.02);
    // Near the horizon the sky melts into the fog, so distant things and the sky agree.
    if (uFog.x > 0.5) color = mix(color, uFogColor, (1.0 - smoothstep(0.0, 0.3, abs(dir.y))) * 0.85);
    fragColor = vec4(color, 1.0);
}
)";

// There is no model matrix, so aPosition must already be in world space, with the corners of each
// particle placed before upload. It is passed on unchanged for the fog distance.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Without a texture the particle becomes a soft disc: alpha is full out to 0.35 of the radius,
// half at 0.675 and zero at the edge, so the corners of the square are discarded. Additive
// particles skip the fog, because blending toward the fog colour would add that colour to the
// picture and make distant particles glow. Colour is not multiplied by alpha here, which leaves
// that to the blend function.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uHasTexture;
uniform float uAdditive;
uniform vec3 uCameraPosition;
)" TW_FOG_GLSL R"(
void main() {
    vec4 c = vColor;
    if (uHasTexture > 0.5) {
        c *= texture(uTexture, vUv);
    } else {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.35, 1.0, r);
    }
    if (c.a < 0.003) discard;
    vec3 rgb = uAdditive > 0.5 ? c.rgb : applyFog(c.rgb, length(uCameraPosition - vWorld));
    fragColor = vec4(rgb, c.a);
}
)";

}  // namespace tw::gl::shaders
