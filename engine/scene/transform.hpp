#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with world-space views.
// The world views are kept between calls and recomputed only after this transform or one above
// it changed (a local setter, or the object moving to another parent), so reading a pose deep in
// the hierarchy does not walk the whole chain every time.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw {

class GameObject;
class Transform;

/// Told when the world pose of a watched transform may have changed: it, or a transform above
/// it, moved, turned, was rescaled or changed parent. A transform tells its watcher once, when
/// its kept world views go stale; the watcher reads the pose (which keeps it again) before it
/// can be told of the next change.
class TransformWatcher {
public:
    virtual void transformMoved(Transform& moved) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    /// The parent's transform, or null for a root object.
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        invalidate();
    }
    /// Local rotation, always a unit quaternion.
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        invalidate();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        invalidate();
    }
    /// Local rotation as Euler angles in degrees (x pitch, y yaw, z roll).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    /// Scale along the world axes, ignoring skew (the product of the scales up the chain).
    glm::vec3 lossyScale() const;

    /// Local-to-world matrix.
    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Moves by `delta`, in world space or along the object's own axes.
    void translate(glm::vec3 delta, bool worldSpace = false);
    /// Rotates by Euler angles in degrees about the object's own axes, or the world axes.
    void rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
    /// Rotates by `q` about the object's own axes, or the world axes.
    void rotate(glm::quat q, bool worldSpace = false);
    /// Turns the forward axis toward `worldTarget`, keeping `worldUp` up where possible.
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    /// Drops the kept world views of this transform and of every one below it; the object's
    /// own setters do it, and GameObject does it when the object changes parent.
    void invalidate() {
        if (!stale_) invalidateSubtree();
    }

    /// The one watcher of this transform, or null (the physics world watches the objects it
    /// simulates, so that a step re-poses only what moved). The watcher must outlive the
    /// watch or end it first.
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    /// The world views, the same values as multiplying the chain out from the root.
    struct World {
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};  // of `matrix`, once asked for
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool inverseReady = false;
    };
    /// The kept world views, brought up to date first when stale.
    const World& world() const;
    void invalidateSubtree();

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // A stale transform has stale descendants too, so invalidating stops at one already stale.
    mutable World world_;
    mutable bool stale_ = true;
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace tw
