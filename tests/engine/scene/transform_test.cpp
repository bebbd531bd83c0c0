// Object hierarchies and transforms: reparenting, and world poses kept until something above
// them changes.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

using TransformTest = EngineTest;

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    Scene& s = engine.createScene("Live");
    GameObject& parent = s.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    GameObject& child = s.createObject("Child");
    child.transform().setPosition({10, 0, 5});
    // Without a second argument setParent() keeps the world pose, so the child's local values have
    // to be worked out anew: it must stay at (10, 0, 5) under a parent that is turned by 90
    // degrees.
    child.setParent(&parent);
    EXPECT_NEAR(glm::length(child.transform().position() - glm::vec3(10, 0, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(parent.transform().forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    // The parent is already above the child, so this would close a loop, and any walk up to the
    // root would never end.
    EXPECT_THROW(parent.setParent(&child), SceneSetupError);
    // From (10, 0, 5) the target lies straight along +z. The child must face that way in the world
    // although its parent faces +x.
    child.transform().lookAt({10, 0, 20});
    EXPECT_NEAR(glm::length(child.transform().forward() - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
}

/// The local-to-world matrix, rotation and scale multiplied out from the root, from the local
/// values alone.
glm::mat4 chainedWorld(const GameObject& o) {
    const Transform& t = o.transform();
    // Read from right to left, a point is scaled first, then rotated and then moved. In another
    // order the scale would stretch the offset, or the rotation would swing it around.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::toMat4(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    // The parent's matrix goes on the left, so a point passes through the local values first and
    // then through each object above.
    return o.parent() ? chainedWorld(*o.parent()) * local : local;
}
// Rotations are chained apart from the matrix, because uneven scales would bend directions taken
// from it. Normalizing at each level keeps rounding errors from growing with depth.
glm::quat chainedRotation(const GameObject& o) {
    const glm::quat local = o.transform().localRotation();
    return o.parent() ? glm::normalize(chainedRotation(*o.parent()) * local) : local;
}
// Scales are multiplied axis by axis, with the rotations between the levels left out, which is
// what lossyScale() is compared with.
glm::vec3 chainedScale(const GameObject& o) {
    return o.parent() ? chainedScale(*o.parent()) * o.transform().localScale() : o.transform().localScale();
}

// Compares the matrix, position, forward direction and scale separately, so that one of them left
// stale cannot hide behind the others. The text names the change that came before.
void expectWorldFollowsLocals(const GameObject& o, const std::string& after) {
    const glm::mat4 want = chainedWorld(o);
    const glm::mat4 got = o.transform().localToWorld();
    // glm stores matrices by column, so the first index is the column, and want[3] below holds the
    // position.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << o.name() << " after " << after;
    EXPECT_NEAR(glm::length(o.transform().position() - glm::vec3(want[3])), 0.0f, 1e-4f) << o.name() << " after " << after;
    EXPECT_NEAR(glm::length(o.transform().forward() - chainedRotation(o) * glm::vec3(0, 0, 1)), 0.0f, 1e-4f)
        << o.name() << " after " << after;
    EXPECT_NEAR(glm::length(o.transform().lossyScale() - chainedScale(o)), 0.0f, 1e-4f) << o.name() << " after " << after;
}

TEST_F(TransformTest, WorldPosesFollowEveryChangeAboveThem) {
    Scene& s = engine.createScene("Live");
    GameObject& top = s.createObject("Top");
    GameObject& middle = s.createObject("Middle", &top);
    GameObject& leaf = s.createObject("Leaf", &middle);
    GameObject& other = s.createObject("Other");
    // The other object gets a pose of its own, so that moving the middle under it later makes a
    // visible difference.
    other.transform().setPosition({-3, 1, 2});
    other.transform().setEulerAngles({0, -30, 0});
    middle.transform().setLocalPosition({0, 0, 4});
    leaf.transform().setLocalPosition({1, 0, 0});
    // The changes run in this order on the same objects and add up, so each one starts from the
    // state left by those before it. Putting one in the middle alters what the later ones test.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"moving the top", [&] { top.transform().setPosition({5, 0, -2}); }},
        {"turning the top", [&] { top.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0)))); }},
        {"scaling the top", [&] { top.transform().setLocalScale({2, 1, 3}); }},
        {"euler angles of the middle", [&] { middle.transform().setLocalEulerAngles({10, 0, 0}); }},
        {"rotating the middle", [&] { middle.transform().rotate({0, 45, 0}); }},
        {"rotating the top in world space", [&] { top.transform().rotate({0, 20, 0}, true); }},
        {"translating the middle", [&] { middle.transform().translate({0, 0, 1}); }},
        {"setting the middle's world rotation", [&] { middle.transform().setRotation(glm::quat(glm::radians(glm::vec3(0, 0, 30)))); }},
        {"looking the top at a point", [&] { top.transform().lookAt({0, 0, 10}); }},
        {"moving the middle under another object, pose kept", [&] { middle.setParent(&other); }},
        {"moving the middle back, local values kept", [&] { middle.setParent(&top, false); }},
        {"moving the middle to the root", [&] { middle.setParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        // Read first, so that the change has to reach poses already worked out.
        for (const GameObject* o : {&top, &middle, &leaf}) (void)o->transform().localToWorld();
        // Only the top or the middle is changed, so the leaf has to learn of it through its
        // ancestors.
        change();
        // The other object is checked too, as taking in and giving up the middle must leave its
        // own pose alone.
        for (const GameObject* o : {&top, &middle, &leaf, &other}) expectWorldFollowsLocals(*o, what);
    }
    // The checks above have just read the leaf's world pose, so the new object starts below a pose
    // that is already worked out.
    GameObject& late = s.createObject("Late", &leaf);
    late.transform().setLocalPosition({0, 2, 0});
    expectWorldFollowsLocals(late, "being made under a pose already worked out");
}

}  // namespace
}  // namespace tw::testing
