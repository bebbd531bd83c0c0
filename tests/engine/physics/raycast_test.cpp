// Ray casts: the nearest solid collider along the ray, with layer masks and triggers on request.
#include "engine/physics/raycast.hpp"
#include "tests/support/physics_fixture.hpp"

namespace tw::testing {
namespace {

// Casts rays at a small row of boxes along +z and compares the collider that was hit, or its
// distance, with the geometry. The fixture builds the row, and the table test sends each ray
// through `hitName`, which turns the result into an object name, so one string comparison covers
// hits and misses. The remaining tests add shapes of their own to the row or move parts of it, and
// look at the hit itself. Expected distances run to the surface, which for an unscaled box lies
// half a unit before its centre.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Along +z from the origin: a trigger at z 3, a wall at z 5 on layer 2, a wall at z 10.
class RaycastTest : public PhysicsTest {
protected:
    // `Gate` is nearest but a trigger, so a default cast passes it and reaches `Near`. One frame
    // is run before a test casts its first ray.
    RaycastTest() {
        object("Gate", {0, 0, 3}).addComponent<BoxCollider>().isTrigger = true;
        GameObject& near = object("Near", {0, 0, 5});
        near.setLayer(2);
        box(near);
        box(object("Far", {0, 0, 10}));
        frames(1);
    }
    std::string hitName(glm::vec3 origin, glm::vec3 dir, float max = kInf, std::uint32_t mask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore) {
        auto hit = raycast(engine, origin, dir, max, mask, triggers);
        // A miss becomes the word "nothing", so no object in these tests may carry that name.
        return hit ? hit->collider->gameObject().name() : "nothing";
    }
};

// One row of the table. `name` becomes part of the test's name, so it must be unique and made of
// letters and digits; `hits` is the expected object name or "nothing".
struct Ray {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    const char* hits;
};

class RayTableTest : public RaycastTest, public ::testing::WithParamInterface<Ray> {};

TEST_P(RayTableTest, HitsTheNearestMatchingCollider) {
    const Ray& r = GetParam();
    EXPECT_EQ(hitName(r.origin, r.direction, r.maxDistance, r.mask, r.triggers), r.hits);
}

constexpr glm::vec3 kOrigin{0, 0, 0};
constexpr glm::vec3 kAhead{0, 0, 1};
constexpr auto kIgnore = QueryTriggers::Ignore;
constexpr auto kCollide = QueryTriggers::Collide;

// The front of `Near` is at 5 - 0.5 = 4.5, so a length of 4.4 falls short and 4.6 reaches it. A
// ray starting at z 5 is inside `Near` and goes on to `Far`. The zero direction counts as a miss,
// not as an error.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTableTest,
    ::testing::Values(Ray{"NearestSolid", kOrigin, kAhead, kInf, kAllLayers, kIgnore, "Near"},
                      Ray{"DirectionLengthDoesNotMatter", kOrigin, {0, 0, 7}, kInf, kAllLayers, kIgnore, "Near"},
                      Ray{"TriggersOnRequest", kOrigin, kAhead, kInf, kAllLayers, kCollide, "Gate"},
                      Ray{"MaskLeavesLayerOut", kOrigin, kAhead, kInf, ~layerBit(2), kIgnore, "Far"},
                      Ray{"MaskSelectsLayer", kOrigin, kAhead, kInf, layerBit(2), kIgnore, "Near"},
                      Ray{"TooShort", kOrigin, kAhead, 4.4f, kAllLayers, kIgnore, "nothing"},
                      Ray{"JustLongEnough", kOrigin, kAhead, 4.6f, kAllLayers, kIgnore, "Near"},
                      Ray{"WrongWay", kOrigin, {0, 0, -1}, kInf, kAllLayers, kIgnore, "nothing"},
                      Ray{"Beside", {3, 0, 0}, kAhead, kInf, kAllLayers, kIgnore, "nothing"},
                      Ray{"FromInsideSkipsThatCollider", {0, 0, 5}, kAhead, kInf, kAllLayers, kIgnore, "Far"},
                      Ray{"FromBehind", {0, 0, 20}, {0, 0, -1}, kInf, kAllLayers, kIgnore, "Far"},
                      Ray{"NoDirection", kOrigin, {0, 0, 0}, kInf, kAllLayers, kIgnore, "nothing"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RaycastTest, ReportsPointNormalAndDistance) {
    auto hit = raycast(engine, {0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    // The normal points out of the surface, back toward where the ray came from.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit->collider, engine.find("Near")->getComponent<Collider>());
}

TEST_F(RaycastTest, SeesObjectsMovedSinceTheLastStep) {
    // No frame runs between the move and the cast, so the query itself has to take in the new
    // pose: the front is now at 2 - 0.5 = 1.5. The deactivation below must show up just as early.
    engine.find("Near")->transform().setPosition({0, 0, 2});
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    engine.find("Near")->setActive(false);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "Far");
}

TEST_F(RaycastTest, HitsShapesOfEveryKind) {
    GameObject& ball = object("Ball", {5, 0, 0});
    ball.addComponent<SphereCollider>().radius = 1;
    GameObject& pill = object("Pill", {-5, 0, 0});
    auto& capsule = pill.addComponent<CapsuleCollider>();
    capsule.axis = CapsuleAxis::X;
    capsule.radius = 0.5f;
    // The height includes the round ends. Along x the capsule reaches 1.5 to either side of -5, so
    // its tip is at -3.5; with the ends on top of the height the distance would be 3.
    capsule.height = 3;
    auto toBall = raycast(engine, {0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(toBall);
    EXPECT_NEAR(toBall->distance, 4.0f, 1e-3f);
    auto toPill = raycast(engine, {0, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(toPill);
    EXPECT_NEAR(toPill->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, HitsTheChildColliderOfABody) {
    GameObject& car = object("Car", {0, 5, 0});
    car.addComponent<Rigidbody>().useGravity = false;
    GameObject& roof = object("Roof", {0, 6, 0});
    roof.setParent(&car);
    // The offset moves the box's centre to y 6.5 and its top to 7. The car has no collider of its
    // own, so the hit must name the child.
    box(roof).center = {0, 0.5f, 0};
    auto hit = raycast(engine, {0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Roof");
    EXPECT_NEAR(hit->point.y, 7.0f, 1e-3f);
}

TEST_F(RaycastTest, ScaledCollider) {
    GameObject& wide = object("Wide", {0, 0, -5});
    box(wide);
    // The scale stretches the half depth from 0.5 to 2, which brings the near face to z -3;
    // unscaled, the distance would be 4.5.
    wide.transform().setLocalScale({1, 1, 4});
    auto hit = raycast(engine, {0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
}

// A plain `TEST`, because the fixture would bring a physics world along. Without one the free
// function returns an empty result.
TEST(RaycastWithoutWorld, HitsNothing) {
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(10, false));
    EXPECT_FALSE(raycast(engine, {0, 0, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace tw::testing
