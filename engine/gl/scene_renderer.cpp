#include "engine/gl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/gl/scene_shaders.hpp"
#include "engine/loop/engine.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace tw::gl {

// Values that the drawing steps of one camera share. It is built anew for each camera, so nothing
// in it carries over to the next.
struct SceneRenderer::Frame {
    Engine* engine = nullptr;
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f}, right{1, 0, 0}, up{0, 1, 0};
    glm::vec4 planes[6];
    std::vector<LightDraw> directional, points;
    // Without a directional light these defaults reach the sky shader: a usable direction with a
    // black colour.
    glm::vec3 sunDirection{0.3f, -0.8f, 0.5f};
    glm::vec3 sunColor{0.0f};
    bool shadowed = false;  // the sun's shadow map holds this camera's view
};

namespace {

glm::vec3 rgb(glm::vec4 c) { return glm::vec3(c); }

/// The six planes of the view of `m` (a view-projection matrix), pointing inwards.
void frustumPlanes(const glm::mat4& m, glm::vec4 out[6]) {
    // glm stores columns, so the transpose makes t[i] row i of the matrix. A point is inside when
    // -w <= x <= w in clip space; the left half of that is (row 3 + row 0) . p >= 0, and the other
    // five planes follow the same pattern.
    const glm::mat4 t = glm::transpose(m);
    out[0] = t[3] + t[0];
    out[1] = t[3] - t[0];
    out[2] = t[3] + t[1];
    out[3] = t[3] - t[1];
    out[4] = t[3] + t[2];
    out[5] = t[3] - t[2];
    // Dividing by the normal's length makes plane . point a distance in world units, which
    // sphereVisible compares with a radius. The lower bound avoids a division by zero.
    for (int i = 0; i < 6; ++i) out[i] /= std::max(glm::length(glm::vec3(out[i])), 1e-12f);
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a signed distance of
// -1.5 is kept and -2.5 is dropped. A sphere just outside a corner of the view can still pass,
// which costs a draw but never loses a visible mesh.
bool sphereVisible(const glm::vec4 planes[6], glm::vec3 center, float radius) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(glm::vec3(planes[i]), center) + planes[i].w < -radius) return false;
    return true;
}

// 0 means no fog, so the enum values are moved up by one to keep its first mode distinct from
// that. Both the scene and the quality level have to allow fog.
float fogMode(const RenderSettings& s, const QualityLevel& q) {
    return s.fog && q.fog ? static_cast<float>(static_cast<int>(s.fogMode) + 1) : 0.0f;
}

}  // namespace

// Names still at 0 were never created, so this body makes no GL call for a renderer whose init did
// not get that far. Otherwise the context must still be current.
SceneRenderer::~SceneRenderer() {
    if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
    if (particleVao_ != 0) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_ != 0) glDeleteBuffers(1, &particleVbo_);
}

// The chain stops at the first part that fails, and only that reason is reported; the vertex
// arrays and the buffer are created after everything has been built. The error pointer may be
// null.
bool SceneRenderer::init(Dialect dialect, std::string* error) {
    std::string why;
    if (!mesh_.build(dialect, shaders::kMeshVertex, shaders::kMeshFragment, &why) ||
        !sky_.build(dialect, shaders::kSkyVertex, shaders::kSkyFragment, &why) ||
        !particles_.build(dialect, shaders::kParticleVertex, shaders::kParticleFragment, &why) || !shadows_.init(dialect, &why)) {
        if (error) *error = why;
        return false;
    }
    // A core profile context needs a vertex array bound even for a draw without attributes, which
    // is how the sky is drawn.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // A particle vertex is nine floats: position (3), texture coordinate (2), colour (4). With
    // 4-byte floats that is 36 bytes, with offsets 0, 12 and 20. drawParticles must write its
    // floats in this same order.
    constexpr GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    findUniforms();
    return true;
}

// Must run after the programs are built, since locations belong to a linked program. A name the
// program does not use gives -1, which glUniform calls silently ignore.
void SceneRenderer::findUniforms() {
    const auto fog = [](Program& p) { return FogUniforms{p.uniform("uFog"), p.uniform("uFogColor")}; };
    MeshUniforms& m = meshU_;
    m.viewProjection = mesh_.uniform("uViewProjection");
    m.cameraPosition = mesh_.uniform("uCameraPosition");
    m.ambient = mesh_.uniform("uAmbient");
    m.skyColor = mesh_.uniform("uSkyColor");
    m.horizonColor = mesh_.uniform("uHorizonColor");
    m.time = mesh_.uniform("uTime");
    m.texture = mesh_.uniform("uTexture");
    m.shadowOn = mesh_.uniform("uShadowOn");
    m.shadowMap = mesh_.uniform("uShadowMap");
    m.shadowMatrix = mesh_.uniform("uShadowMatrix");
    m.shadowTexel = mesh_.uniform("uShadowTexel");
    m.shadowDistance = mesh_.uniform("uShadowDistance");
    m.directionalCount = mesh_.uniform("uDirectionalCount");
    m.pointCount = mesh_.uniform("uPointCount");
    // Each array element has a location of its own, looked up by a name such as
    // "uLightDirection[0]".
    for (int i = 0; i < shaders::kMaxDirectionalLights; ++i) {
        const std::string k = "[" + std::to_string(i) + "]";
        m.lightDirection[i] = mesh_.uniform(("uLightDirection" + k).c_str());
        m.lightColor[i] = mesh_.uniform(("uLightColor" + k).c_str());
    }
    for (int i = 0; i < shaders::kMaxPointLights; ++i) {
        const std::string k = "[" + std::to_string(i) + "]";
        m.pointPosition[i] = mesh_.uniform(("uPointPosition" + k).c_str());
        m.pointColor[i] = mesh_.uniform(("uPointColor" + k).c_str());
        m.pointRange[i] = mesh_.uniform(("uPointRange" + k).c_str());
    }
    m.model = mesh_.uniform("uModel");
    m.normalMatrix = mesh_.uniform("uNormalMatrix");
    m.shading = mesh_.uniform("uShading");
    m.color = mesh_.uniform("uColor");
    m.emission = mesh_.uniform("uEmission");
    m.textureTransform = mesh_.uniform("uTextureTransform");
    m.hasTexture = mesh_.uniform("uHasTexture");
    m.fog = fog(mesh_);

    SkyUniforms& k = skyU_;
    k.inverseViewProjection = sky_.uniform("uInverseViewProjection");
    k.cameraPosition = sky_.uniform("uCameraPosition");
    k.zenith = sky_.uniform("uZenith");
    k.horizon = sky_.uniform("uHorizon");
    k.ground = sky_.uniform("uGround");
    k.rotation = sky_.uniform("uRotation");
    k.cloudiness = sky_.uniform("uCloudiness");
    k.time = sky_.uniform("uTime");
    k.sunDirection = sky_.uniform("uSunDirection");
    k.sunColor = sky_.uniform("uSunColor");
    k.texture = sky_.uniform("uTexture");
    k.hasTexture = sky_.uniform("uHasTexture");
    k.fog = fog(sky_);

    ParticleUniforms& p = particleU_;
    p.viewProjection = particles_.uniform("uViewProjection");
    p.cameraPosition = particles_.uniform("uCameraPosition");
    p.texture = particles_.uniform("uTexture");
    p.additive = particles_.uniform("uAdditive");
    p.hasTexture = particles_.uniform("uHasTexture");
    p.fog = fog(particles_);
}

void SceneRenderer::render(Engine& engine, glm::ivec2 size) {
    // Cleared once per frame, not per camera, so the counts add up over all cameras; a mesh seen
    // by two cameras counts twice.
    stats_ = {};
    time_ = static_cast<float>(engine.time().time());
    meshes_.collect();
    textures_.collect();
    const SceneDrawList list = collectScene(engine);
    const RenderSettings& settings = renderSettings(engine);
    quality_ = qualitySettings(engine).current();

    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor box and the depth mask, so both are reset first to make the clear
    // reach the whole target.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Camera* camera : list.cameras) drawCamera(engine, list, *camera, size, settings);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glBindVertexArray(0);
}

void SceneRenderer::drawCamera(Engine& engine, const SceneDrawList& list, const Camera& camera, glm::ivec2 size, const RenderSettings& settings) {
    ++stats_.cameras;
    Frame f;
    f.engine = &engine;
    const glm::mat4 view = camera.viewMatrix();
    f.viewProjection = camera.projectionMatrix(camera.aspect(size), quality_.drawDistance) * view;
    f.eye = camera.transform().position();
    f.right = camera.transform().right();
    f.up = camera.transform().up();
    frustumPlanes(f.viewProjection, f.planes);
    for (const LightDraw& l : list.lights) (l.type == Light::Type::Directional ? f.directional : f.points).push_back(l);
    if (!f.directional.empty()) {
        f.sunDirection = glm::normalize(f.directional.front().direction);
        f.sunColor = f.directional.front().color;
    }
    // The nearest point lights count.
    std::stable_sort(f.points.begin(), f.points.end(), [&](const LightDraw& a, const LightDraw& b) {
        return glm::length(a.position - f.eye) < glm::length(b.position - f.eye);
    });
    if (quality_.shadows && !f.directional.empty() && !camera.orthographic) {
        const float reach = std::min({quality_.shadowDistance, quality_.drawDistance, camera.farClipPlane});
        stats_.shadowCasters +=
            shadows_.render(list, meshes_, f.sunDirection, f.eye, camera.transform().forward(), reach, quality_.shadowResolution);
        f.shadowed = true;
    }

    const glm::ivec4 rect = camera.pixelRect(size);
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glEnable(GL_SCISSOR_TEST);

    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky fills what the opaque meshes leave
        case Camera::ClearFlags::SolidColor: {
            const glm::vec4 c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case Camera::ClearFlags::Nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // our meshes wind clockwise as seen (x right, y up, looking along +z)
    glCullFace(GL_BACK);
    mesh_.use();
    setMeshFrameUniforms(f, settings);

    // The sky goes after the opaque meshes, behind them, so only the pixels it shows are shaded.
    bool skyDrawn = camera.clearFlags != Camera::ClearFlags::Skybox;
    auto drawSkyNow = [&] {
        drawSky(f, settings);
        skyDrawn = true;
        glEnable(GL_DEPTH_TEST);
        mesh_.use();
    };
    bool blending = false;
    for (const MeshDraw* d : drawOrder(list, f.eye)) {
        const Bounds& b = d->filter->mesh().bounds;
        const glm::vec3 scale(glm::length(glm::vec3(d->model[0])), glm::length(glm::vec3(d->model[1])), glm::length(glm::vec3(d->model[2])));
        const float radius = glm::length(b.size() * 0.5f * scale);
        if (!sphereVisible(f.planes, d->center, radius)) {
            ++stats_.meshesCulled;
            continue;
        }
        const bool clear = d->renderer->material.transparent();
        if (clear && !skyDrawn) drawSkyNow();
        if (clear != blending) {
            blending = clear;
            if (clear) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        drawMesh(engine, *d);
        ++stats_.meshesDrawn;
    }
    if (!skyDrawn) drawSkyNow();
    if (!list.sprites.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        std::vector<const SpriteDraw*> sprites;
        for (const SpriteDraw& s : list.sprites) sprites.push_back(&s);
        std::stable_sort(sprites.begin(), sprites.end(), [&](const SpriteDraw* a, const SpriteDraw* b) {
            return glm::length(glm::vec3(a->model[3]) - f.eye) > glm::length(glm::vec3(b->model[3]) - f.eye);
        });
        for (const SpriteDraw* s : sprites) drawSprite(*s);
    }
    drawParticles(f, list);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Writes to whichever program is bound, so the program that owns these locations must be in use.
void SceneRenderer::setFog(const FogUniforms& u, const RenderSettings& s) const {
    glUniform4f(u.fog, fogMode(s, quality_), s.fogDensity, s.fogStartDistance, s.fogEndDistance);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(rgb(s.fogColor)));
}

void SceneRenderer::drawSky(const Frame& f, const RenderSettings& settings) {
    const Material& sky = settings.skybox;
    // At the far plane, where nothing opaque was drawn.
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1 by default, and the far plane has depth 1 too; a strict
    // less-than test would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    glUniformMatrix4fv(skyU_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(glm::inverse(f.viewProjection)));
    glUniform3fv(skyU_.cameraPosition, 1, glm::value_ptr(f.eye));
    glUniform3fv(skyU_.zenith, 1, glm::value_ptr(rgb(sky.color)));
    glUniform3fv(skyU_.horizon, 1, glm::value_ptr(rgb(sky.horizonColor)));
    glUniform3fv(skyU_.ground, 1, glm::value_ptr(rgb(sky.groundColor)));
    glUniform1f(skyU_.rotation, glm::radians(sky.rotation));
    glUniform1f(skyU_.cloudiness, std::clamp(sky.cloudiness, 0.0f, 1.0f));
    glUniform1f(skyU_.time, time_);
    glUniform3fv(skyU_.sunDirection, 1, glm::value_ptr(f.sunDirection));
    glUniform3fv(skyU_.sunColor, 1, glm::value_ptr(f.sunColor));
    setFog(skyU_.fog, settings);
    GLuint tex = 0;
    if (!sky.mainTexture.empty()) tex = textures_.get(*f.engine, sky.mainTexture);
    glActiveTexture(GL_TEXTURE0);
    // The white texture keeps a valid texture bound when there is no picture; the hasTexture flag
    // tells the shader which case it has.
    glBindTexture(GL_TEXTURE_2D, tex != 0 ? tex : textures_.white());
    glUniform1i(skyU_.texture, 0);
    glUniform1f(skyU_.hasTexture, tex != 0 ? 1.0f : 0.0f);
    // Three vertices without any attribute arrays: the vertex shader has only the vertex number to
    // place them by.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Sets what stays the same for all meshes of one camera; drawMesh and drawSprite set the rest per
// object. The mesh program must be bound. Uniform values are stored in the program, so they
// survive the switch to the sky program and back.
void SceneRenderer::setMeshFrameUniforms(const Frame& f, const RenderSettings& settings) {
    glUniformMatrix4fv(meshU_.viewProjection, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(meshU_.cameraPosition, 1, glm::value_ptr(f.eye));
    glUniform3fv(meshU_.ambient, 1, glm::value_ptr(rgb(settings.ambientLight)));
    // The location arrays have a fixed size, so surplus lights are left out: the last directional
    // ones in scene order.
    const int dirs = std::min<int>(static_cast<int>(f.directional.size()), shaders::kMaxDirectionalLights);
    glUniform1i(meshU_.directionalCount, dirs);
    for (int i = 0; i < dirs; ++i) {
        glUniform3fv(meshU_.lightDirection[i], 1, glm::value_ptr(glm::normalize(f.directional[i].direction)));
        glUniform3fv(meshU_.lightColor[i], 1, glm::value_ptr(f.directional[i].color));
    }
    // The points were sorted by distance from the eye, so the ones cut off here are the farthest.
    const int points = std::min<int>(static_cast<int>(f.points.size()), shaders::kMaxPointLights);
    glUniform1i(meshU_.pointCount, points);
    for (int i = 0; i < points; ++i) {
        glUniform3fv(meshU_.pointPosition[i], 1, glm::value_ptr(f.points[i].position));
        glUniform3fv(meshU_.pointColor[i], 1, glm::value_ptr(f.points[i].color));
        glUniform1f(meshU_.pointRange[i], f.points[i].range);
    }
    glUniform3fv(meshU_.skyColor, 1, glm::value_ptr(rgb(settings.skybox.color)));
    glUniform3fv(meshU_.horizonColor, 1, glm::value_ptr(rgb(settings.skybox.horizonColor)));
    glUniform1f(meshU_.time, time_);
    glUniform1i(meshU_.texture, 0);
    glUniform1f(meshU_.shadowOn, f.shadowed ? 1.0f : 0.0f);
    glUniform1i(meshU_.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.shadowed ? shadows_.texture() : 0);
    // Unit 0 is made active again so that later texture binds, including those needed for an
    // upload, do not replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    // The shadow map's matrix and distance belong to this camera only if its shadow pass ran;
    // otherwise they could be left from another camera.
    if (f.shadowed) {
        glUniformMatrix4fv(meshU_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadows_.worldToShadow()));
        // Grows with the distance covered and shrinks with the resolution: distance 50 at
        // resolution 1000 gives 0.06.
        glUniform1f(meshU_.shadowTexel, 1.2f * shadows_.distance() / static_cast<float>(shadows_.resolution()));
        glUniform1f(meshU_.shadowDistance, shadows_.distance());
    }
    setFog(meshU_.fog, settings);
}

// Expects the mesh program to be bound and the frame's uniforms to be set. Culling and front face
// are set for each mesh, because the one before may have changed them.
void SceneRenderer::drawMesh(Engine& engine, const MeshDraw& d) {
    const Material& m = d.renderer->material;
    const glm::mat3 linear(d.model);
    // This check also guards the inverse below, which a singular matrix does not have. The limit
    // is tiny: a uniform scale of 0.001 has determinant 1e-9 and is still drawn.
    if (std::abs(glm::determinant(linear)) < 1e-18f) return;  // squashed flat: nothing to see
    const GpuMesh& gpu = meshes_.get(*d.filter);
    if (gpu.indexCount == 0) return;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale. With
    // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) and the tangent (1, -1, 0) becomes
    // (2, -1, 0); their dot product is still 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix4fv(meshU_.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(meshU_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // 0 stays for every shader not named here. A skybox material placed on a mesh is treated as
    // unlit.
    int shading = 0;
    if (m.shader == Material::Shader::Unlit || m.shader == Material::Shader::Skybox) shading = 1;
    else if (m.shader == Material::Shader::Water) shading = 2;
    glUniform1i(meshU_.shading, shading);
    glUniform4fv(meshU_.color, 1, glm::value_ptr(m.color));
    glUniform3fv(meshU_.emission, 1, glm::value_ptr(rgb(m.emission)));
    glUniform4f(meshU_.textureTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    const GLuint tex = m.mainTexture.empty() ? 0 : textures_.get(engine, m.mainTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex != 0 ? tex : textures_.white());
    glUniform1f(meshU_.hasTexture, tex != 0 ? 1.0f : 0.0f);
    // A mirrored object turns its triangles' winding around.
    const bool mirrored = glm::determinant(linear) < 0;
    // A scale of (-1, 1, 1) has a negative determinant, so its front faces appear
    // counter-clockwise and would be culled without this switch.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws the built-in quad with the mesh program in its unlit mode. The model matrix already
// contains the picture's size, and blending was set up by drawCamera.
void SceneRenderer::drawSprite(const SpriteDraw& s) {
    const GLuint tex = textures_.get(s.sprite->picture());
    if (tex == 0) return;
    mesh_.use();
    glUniformMatrix4fv(meshU_.model, 1, GL_FALSE, glm::value_ptr(s.model));
    glUniformMatrix3fv(meshU_.normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.0f)));
    glUniform1i(meshU_.shading, 1);
    glUniform4fv(meshU_.color, 1, glm::value_ptr(s.sprite->color));
    // Uniforms keep the values of the last mesh drawn, so emission and texture transform have to
    // be set back to neutral ones.
    glUniform3f(meshU_.emission, 0, 0, 0);
    glUniform4f(meshU_.textureTransform, 1, 1, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glUniform1f(meshU_.hasTexture, 1.0f);
    // Shows the sprite from behind too, and makes the front face left by the last mesh irrelevant.
    glDisable(GL_CULL_FACE);
    const GpuMesh& quad = meshes_.builtin(MeshShape::Quad);
    glBindVertexArray(quad.vao);
    glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Builds camera-facing quads on the CPU, with one upload and one draw call per system. Systems are
// sorted farthest first by their origin; particles within a system keep their stored order.
void SceneRenderer::drawParticles(const Frame& f, const SceneDrawList& list) {
    if (list.particles.empty()) return;
    std::vector<const ParticleSystem*> systems(list.particles.begin(), list.particles.end());
    std::stable_sort(systems.begin(), systems.end(), [&](const ParticleSystem* a, const ParticleSystem* b) {
        return glm::length(a->transform().position() - f.eye) > glm::length(b->transform().position() - f.eye);
    });
    particles_.use();
    glUniformMatrix4fv(particleU_.viewProjection, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(particleU_.cameraPosition, 1, glm::value_ptr(f.eye));
    glUniform1i(particleU_.texture, 0);
    setFog(particleU_.fog, renderSettings(*f.engine));
    // Sprites may have been absent and the last mesh opaque, so the blend and depth state is set
    // here and not assumed.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    std::vector<float> data;
    for (const ParticleSystem* ps : systems) {
        if (ps->particleCount() == 0) continue;
        data.clear();
        // Two triangles of three vertices with nine floats each: 100 particles need 5400 floats.
        data.reserve(ps->particleCount() * 6 * 9);
        const glm::vec4 tint = ps->material.color;
        for (const Particle& p : ps->particles()) {
            const glm::vec3 pos = ps->worldPosition(p);
            const float size = ps->sizeAt(p);
            const glm::vec4 c = ps->colorAt(p) * tint;
            glm::vec3 a, b;  // half extents across and along
            if (ps->renderMode == ParticleSystem::RenderMode::Stretched) {
                // Velocities simulated in local space are turned into world space, since the eye
                // and the position are world values.
                glm::vec3 v = ps->simulationSpace == ParticleSystem::Space::World ? p.velocity : ps->transform().transformDirection(p.velocity);
                const float speed = glm::length(v);
                // A particle that hardly moves has no usable direction, so it stands along the
                // camera's up.
                const glm::vec3 along = speed > 1e-5f ? v / speed : f.up;
                // The cross product is perpendicular to both the motion and the line to the eye,
                // which turns the strip's flat side to the camera. For a particle flying straight
                // at the eye it vanishes, and the camera's right is used.
                glm::vec3 across = glm::cross(along, f.eye - pos);
                across = glm::length(across) > 1e-6f ? glm::normalize(across) : f.right;
                a = across * (size * 0.5f);
                // Half of the full length: speed 4, lengthScale 0.5 and size 1 give a strip 3
                // units long, so 1.5 here.
                b = along * ((speed * ps->lengthScale + size) * 0.5f);
            } else {
                const float r = glm::radians(p.rotation), cr = std::cos(r), sr = std::sin(r);
                // Turns the camera's right and up axes within the screen plane: at 90 degrees, a
                // points along up and b along minus right.
                a = (f.right * cr + f.up * sr) * (size * 0.5f);
                b = (f.up * cr - f.right * sr) * (size * 0.5f);
            }
            const glm::vec3 corners[4] = {pos - a - b, pos + a - b, pos + a + b, pos - a + b};
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles sharing the diagonal from corner 0 to corner 2. Their winding does not
            // matter, as culling is off.
            for (int k : {0, 1, 2, 0, 2, 3})
                data.insert(data.end(), {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
        }
        stats_.particles += static_cast<int>(ps->particleCount());
        const bool additive = ps->blend == ParticleSystem::Blend::Additive;
        // Additive particles add their light to the picture and never darken it; the others cover
        // what is behind them by their alpha.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(particleU_.additive, additive ? 1.0f : 0.0f);
        const GLuint tex = ps->material.mainTexture.empty() ? 0 : textures_.get(*f.engine, ps->material.mainTexture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex != 0 ? tex : textures_.white());
        glUniform1f(particleU_.hasTexture, tex != 0 ? 1.0f : 0.0f);
        // Replaces the buffer's whole contents for each system, so the draw after it starts at
        // vertex 0. Dividing by 9 turns the float count back into vertices.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 9));
    }
    glBindVertexArray(0);
}

}  // namespace tw::gl
