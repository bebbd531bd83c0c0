/*
 * Converts between local and world poses, computing world views on demand. Setters change local
 * values and mark the subtree stale; world() then rebuilds from the parent's views, refreshing
 * stale ancestors first. A fresh transform therefore has fresh ancestors, which lets invalidation
 * stop at one already stale.
 */
#include "engine/scene/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/game_object.hpp"

namespace tw {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = glm::normalize(glm::quat(glm::radians(degrees)));
    invalidate();
}

void Transform::invalidateSubtree() {
    // Set before the watcher is told, so a matrix it reads during the call is rebuilt instead of
    // taken from the old views.
    stale_ = true;
    if (watcher_ != nullptr) watcher_->transformMoved(*this);
    for (const auto& child : owner_.children()) child->transform().invalidate();
}

const Transform::World& Transform::world() const {
    if (!stale_) return world_;
    // Translation × rotation × scale, written out: the rotation's columns scaled, the position
    // as the last column (the same values as multiplying the three matrices, without the work).
    glm::mat4 local = glm::toMat4(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (const Transform* p = parent()) {
        const World& above = p->world();
        world_.matrix = above.matrix * local;
        world_.rotation = glm::normalize(above.rotation * localRotation_);
        world_.scale = above.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.inverseReady = false;
    stale_ = false;
    return world_;
}

glm::mat4 Transform::localToWorld() const { return world().matrix; }

glm::vec3 Transform::position() const {
    // Needs only the parent's views, so reading a position leaves a stale transform stale, and its
    // watcher is not told of further changes until world() runs.
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(glm::vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    invalidate();
}

glm::quat Transform::rotation() const { return world().rotation; }

void Transform::setRotation(glm::quat world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left: parent yaw
    // 90 and world yaw 120 give local yaw 30.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    invalidate();
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::lossyScale() const { return world().scale; }

glm::vec3 Transform::transformPoint(glm::vec3 local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1.0f)); }

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    const World& w = this->world();
    if (!w.inverseReady) {
        // w refers to world_, so the inverse stored here is the one read below.
        world_.inverse = glm::inverse(w.matrix);
        world_.inverseReady = true;
    }
    return glm::vec3(w.inverse * glm::vec4(world, 1.0f));
}

void Transform::translate(glm::vec3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(glm::vec3 eulerDegrees, bool worldSpace) { rotate(glm::quat(glm::radians(eulerDegrees)), worldSpace); }

void Transform::rotate(glm::quat q, bool worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) setRotation(q * rotation());
    else {
        localRotation_ = glm::normalize(localRotation_ * q);
        invalidate();
    }
}

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // With dir within about 0.8 degrees of the up line, their cross product is too short to give a
    // steady right axis; looking straight up with the default up uses +Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAt looks down -Z; our forward is +Z.
    setRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace tw
