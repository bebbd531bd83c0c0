// What the world picks up of moves between steps: colliders below a moved object, solids that
// stand still until they start moving, colliders that leave and come back, and a world that
// takes over from another.
#include "engine/physics/raycast.hpp"
#include "tests/support/physics_fixture.hpp"

namespace tw::testing {
namespace {

/// Moves its object by `velocity` in every physics step, through the transform.
class Pusher : public Component {
    TW_COMPONENT(Pusher, Component)
public:
    glm::vec3 velocity{0.0f};

protected:
    void fixedUpdate() override {
        transform().translate(velocity * static_cast<float>(engine().time().fixedDeltaTime()), true);
    }
};

using MovingCollidersTest = PhysicsTest;

constexpr float kInf = std::numeric_limits<float>::infinity();

/// The distance along -y from 20 units up at `x` to the first collider, triggers included.
float depthAt(Engine& engine, float x) {
    const auto hit = raycast(engine, {x, 20, 0}, {0, -1, 0}, kInf, kAllLayers, QueryTriggers::Collide);
    return hit ? hit->distance : -1.0f;
}

TEST_F(MovingCollidersTest, CollidersBelowAMovedObjectMoveWithIt) {
    GameObject& carrier = object("Carrier", {0, 0, 0});  // no collider of its own
    GameObject& deck = object("Deck", {0, 1, 0});
    deck.setParent(&carrier);
    box(deck, glm::vec3(1.0f), true);
    probe(deck);
    staticBox("Pier", {10, 1, 0});
    frames(2);
    EXPECT_NEAR(depthAt(engine, 0), 18.5f, 1e-3f);

    carrier.transform().setPosition({4, 0, 0});
    // Something reads the deck's pose in between, then the carrier moves on: the world must
    // still see the last place.
    EXPECT_NEAR(deck.transform().position().x, 4.0f, 1e-5f);
    carrier.transform().setPosition({10, 0, 0});
    EXPECT_EQ(depthAt(engine, 0), -1.0f);
    EXPECT_NEAR(depthAt(engine, 10), 18.5f, 1e-3f);
    frames(2);
    EXPECT_EQ(journal, (Journal{"Deck enter Pier", "Pier enter Deck"}));
}

TEST_F(MovingCollidersTest, SolidThatStartsMovingPushesWithItsSpeed) {
    GameObject& wall = object("Wall", {-3, 0, 0});
    box(wall, {1, 4, 4});
    GameObject& crate = object("Crate", {0, 0, 0});
    box(crate);
    auto& rb = crate.addComponent<Rigidbody>();
    rb.useGravity = false;
    auto& hits = probe(crate);
    seconds(0.5);  // the wall stands still for a while
    EXPECT_TRUE(journal.empty());

    wall.addComponent<Pusher>().velocity = {3, 0, 0};
    seconds(1.5);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Crate hit Wall");
    EXPECT_NEAR(hits.lastHit.relativeSpeed, 3.0f, 0.1f);
    EXPECT_GT(crate.transform().position().x, 0.5f);
}

TEST_F(MovingCollidersTest, ColliderEnabledAgainStandsWhereItsObjectNowIs) {
    GameObject& buoy = object("Buoy", {0, 0, 0});
    BoxCollider& collider = box(buoy);
    frames(1);
    collider.setEnabled(false);
    buoy.transform().setPosition({5, 0, 0});
    EXPECT_EQ(depthAt(engine, 5), -1.0f);
    collider.setEnabled(true);
    EXPECT_NEAR(depthAt(engine, 5), 19.5f, 1e-3f);
    EXPECT_EQ(depthAt(engine, 0), -1.0f);
    // Moved and destroyed in one frame.
    buoy.transform().setPosition({6, 0, 0});
    engine.destroy(buoy);
    frames(2);
    EXPECT_EQ(depthAt(engine, 6), -1.0f);
}

TEST_F(MovingCollidersTest, ANewWorldTakesOverTheMoves) {
    GameObject& boat = object("Boat", {0, 0, 0});
    box(boat);
    frames(1);
    BulletPhysicsWorld::install(engine);  // the first world is freed
    boat.transform().setPosition({3, 0, 0});
    EXPECT_NEAR(depthAt(engine, 3), 19.5f, 1e-3f);
    frames(2);
    boat.transform().setPosition({-3, 0, 0});
    EXPECT_NEAR(depthAt(engine, -3), 19.5f, 1e-3f);
    EXPECT_EQ(depthAt(engine, 3), -1.0f);
}

}  // namespace
}  // namespace tw::testing
