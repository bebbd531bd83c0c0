#include "engine/gl/render_list.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/loop/engine.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace tw {

namespace {

/// Pixels of a sprite's picture per world unit.
constexpr float kSpritePixelsPerUnit = 100.0f;

void gather(GameObject& o, SceneDrawList& out) {
    if (!o.activeInHierarchy()) return;
    MeshRenderer* renderer = nullptr;
    MeshFilter* filter = nullptr;
    for (const auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        const ComponentType& t = c->type();
        if (t.isA(MeshRenderer::staticType())) {
            if (renderer == nullptr) renderer = static_cast<MeshRenderer*>(c.get());
        } else if (t.isA(MeshFilter::staticType())) {
            if (filter == nullptr) filter = static_cast<MeshFilter*>(c.get());
        } else if (t.isA(Camera::staticType())) {
            out.cameras.push_back(static_cast<Camera*>(c.get()));
        } else if (t.isA(ParticleSystem::staticType())) {
            out.particles.push_back(static_cast<ParticleSystem*>(c.get()));
        } else if (t.isA(SpriteRenderer::staticType())) {
            auto* s = static_cast<SpriteRenderer*>(c.get());
            if (const auto& pic = s->picture(); pic && !pic->empty()) {
                const glm::vec3 size(static_cast<float>(pic->width) / kSpritePixelsPerUnit, static_cast<float>(pic->height) / kSpritePixelsPerUnit, 1);
                out.sprites.push_back({s, glm::scale(o.transform().localToWorld(), size)});
            }
        } else if (t.isA(Light::staticType())) {
            auto* l = static_cast<Light*>(c.get());
            if (!(l->intensity > 0)) continue;
            LightDraw d;
            d.type = l->lightType;
            d.direction = o.transform().forward();
            d.position = o.transform().position();
            d.color = glm::vec3(l->color) * l->intensity;
            d.range = l->range;
            out.lights.push_back(d);
        }
    }
    if (renderer != nullptr && filter != nullptr && !filter->mesh().vertices.empty()) {
        MeshDraw d;
        d.renderer = renderer;
        d.filter = filter;
        d.model = o.transform().localToWorld();
        d.center = glm::vec3(d.model * glm::vec4(filter->mesh().bounds.center(), 1.0f));
        out.meshes.push_back(std::move(d));
    }
    for (const auto& child : o.children()) gather(*child, out);
}

}  // namespace

SceneDrawList collectScene(Engine& engine) {
    SceneDrawList out;
    for (Scene* s : engine.loadedScenes())
        for (const auto& root : s->roots()) gather(*root, out);
    std::stable_sort(out.cameras.begin(), out.cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The partition keeps scene order within both groups, so the first directional light found
    // stays at the front.
    std::stable_partition(out.lights.begin(), out.lights.end(), [](const LightDraw& l) { return l.type == Light::Type::Directional; });
    return out;
}

// The result points into list.meshes, so the list must stay alive and unchanged while it is used.
std::vector<const MeshDraw*> drawOrder(const SceneDrawList& list, glm::vec3 eye) {
    std::vector<const MeshDraw*> opaque, clear;
    for (const MeshDraw& d : list.meshes) (d.renderer->material.transparent() ? clear : opaque).push_back(&d);
    // Squared distance sorts the same as distance and saves the root.
    auto distance = [&](const MeshDraw* d) { return glm::dot(d->center - eye, d->center - eye); };
    std::stable_sort(opaque.begin(), opaque.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        if (a->renderer->sortingOrder != b->renderer->sortingOrder) return a->renderer->sortingOrder < b->renderer->sortingOrder;
        return distance(a) < distance(b);
    });
    std::stable_sort(clear.begin(), clear.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        if (a->renderer->sortingOrder != b->renderer->sortingOrder) return a->renderer->sortingOrder < b->renderer->sortingOrder;
        return distance(a) > distance(b);
    });
    opaque.insert(opaque.end(), clear.begin(), clear.end());
    return opaque;
}

}  // namespace tw
