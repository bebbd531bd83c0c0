#include "engine/gl/shadow_map.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace tw::gl {

namespace {

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(
void main() {}
)";

/// How far behind the shadowed square, toward the sun, casters still count.
constexpr float kCasterReach = 300.0f;

}  // namespace

bool castsShadow(const MeshDraw& d) {
    const Material& m = d.renderer->material;
    return !m.transparent() && m.shader == Material::Shader::Standard;
}

ShadowMap::~ShadowMap() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

bool ShadowMap::init(Dialect dialect, std::string* error) { return depth_.build(dialect, kDepthVertex, kDepthFragment, error); }

// The framebuffer is kept across sizes but the texture is replaced, so callers must fetch
// texture() again after a render at another resolution.
void ShadowMap::resize(int resolution) {
    if (resolution == resolution_ && texture_ != 0) return;
    if (framebuffer_ == 0) glGenFramebuffers(1, &framebuffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sampler2DShadow lookup needs compare mode: it returns how far the reference depth passes
    // the test, not the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // Only depth is attached, so colour output is turned off; the framebuffer remembers this
    // setting.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    resolution_ = resolution;
}

int ShadowMap::render(const SceneDrawList& list, MeshCache& meshes, glm::vec3 lightDirection, glm::vec3 eye, glm::vec3 forward, float distance,
                      int resolution) {
    resize(std::clamp(resolution, 64, 8192));
    distance_ = distance;
    const glm::vec3 light = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : glm::vec3(0, -1, 0);
    const glm::vec3 up = std::abs(light.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // A square around the middle of the shadowed stretch ahead of the camera, wide enough to
    // hold the camera's surroundings too, moved in whole texels.
    const float radius = distance * 0.6f;
    const glm::vec3 center = eye + (glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1)) * (distance * 0.5f);
    const glm::mat4 turn = glm::lookAt(glm::vec3(0.0f), light, up);
    glm::vec3 local = glm::vec3(turn * glm::vec4(center, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(resolution_);
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const glm::vec3 snapped = glm::vec3(glm::inverse(turn) * glm::vec4(local, 1.0f));
    const glm::mat4 view = glm::lookAt(snapped - light * (radius + kCasterReach), snapped, up);
    const float depth = kCasterReach + 2.0f * radius;
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, depth);
    const glm::mat4 viewProjection = projection * view;
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    worldToShadow_ = toTexture * viewProjection;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin props (sails, flags) cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const GLint model = depth_.uniform("uModel");
    int drawn = 0;
    for (const MeshDraw& d : list.meshes) {
        if (!castsShadow(d)) continue;
        const glm::vec3 scale(glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])), glm::length(glm::vec3(d.model[2])));
        const float r = glm::length(d.filter->mesh().bounds.size() * 0.5f * scale);
        const glm::vec3 p = glm::vec3(view * glm::vec4(d.center, 1.0f));
        if (std::abs(p.x) > radius + r || std::abs(p.y) > radius + r || -p.z < -r || -p.z > depth + r) continue;
        const GpuMesh& gpu = meshes.get(*d.filter);
        if (gpu.indexCount == 0) continue;
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(d.model));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return drawn;
}

}  // namespace tw::gl
