// Touch queries, world positions under a touch, 2D click tests and picture changes.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/physics2d/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/picture_library.hpp"
#include "game/util/utility.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

// The middle of a 1280 x 720 screen, which the camera below maps to its own x and y.
constexpr glm::vec2 kCentre{640.0f, 360.0f};

class UtilityTest : public SharedBaseTest {
protected:
    // The orthographic size is half the height of the view, so on a 16:9 screen the camera at 10,
    // 20 sees y from 15 to 25 and x from about 1.1 to 18.9.
    UtilityTest() {
        tw::GameObject& cam = liveScene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({10.0f, 20.0f, -10.0f});
        auto& camera = cam.addComponent<tw::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;
    }
};

// The argument chooses the rule: 0 gives the position only in the frame the touch begins, 1 for as
// long as the finger is down, and 2 gives zero even for a new touch.
TEST_F(UtilityTest, PositionVector3FollowsTheFirstFrameRuleOfIsDown) {
    const glm::vec3 at(kCentre, 0.0f);
    const glm::vec3 zero(0.0f);
    touch(kCentre, tw::TouchPhase::Began);
    EXPECT_EQ(Utility::getPositionVector3(0), at);
    EXPECT_EQ(Utility::getPositionVector3(1), at);
    EXPECT_EQ(Utility::getPositionVector3(2), zero);
    EXPECT_TRUE(Utility::isTouchedDown());
    frames(1);  // the same finger, held
    EXPECT_EQ(Utility::getPositionVector3(0), zero);
    EXPECT_EQ(Utility::getPositionVector3(1), at);
    EXPECT_EQ(Utility::getTouched_Phase2D(0), tw::TouchPhase::Stationary);
    // The query also leaves its answer in the static touchPhase, which is read here without
    // another query.
    EXPECT_EQ(Utility::touchPhase, tw::TouchPhase::Stationary);
    EXPECT_FALSE(Utility::isTouchedDown());
}

TEST_F(UtilityTest, TwoFingersCountAsNoTouch) {
    // Both fingers are set by the same input step, so there is no frame with a single finger that
    // could count as a touch.
    nextInput = [this] {
        engine.input().setTouch(0, kCentre, tw::TouchPhase::Began);
        engine.input().setTouch(1, kCentre, tw::TouchPhase::Began);
    };
    frames(1);
    EXPECT_FALSE(Utility::isTouched());
    EXPECT_EQ(Utility::getPositionVector3(1), glm::vec3(0.0f));
    // touchPosition() does not apply the one-finger rule and still gives a point while the queries
    // above report no touch.
    EXPECT_EQ(Utility::touchPosition(), glm::vec3(kCentre, 0.0f));
}

TEST_F(UtilityTest, PositionVector2IsTheWorldPointUnderTheTouchAndIsRemembered) {
    touch({1280.0f, 720.0f}, tw::TouchPhase::Began);
    // The top right corner is half a view away from the camera: 10 + 5 * 16 / 9 is about 18.89
    // across, and 20 + 5 = 25 up.
    const glm::vec2 corner(10.0f + 5.0f * 16.0f / 9.0f, 25.0f);
    EXPECT_NEAR(Utility::getPositionVector2().x, corner.x, 1e-4);
    EXPECT_NEAR(Utility::getPositionVector2().y, corner.y, 1e-4);
    touch({1280.0f, 720.0f}, tw::TouchPhase::Ended);
    frames(1);  // no finger now
    // With no finger down the last world point is returned again, not zero, so a caller cannot
    // tell from the value alone that the touch has ended.
    EXPECT_EQ(Utility::getPositionVector2(), Utility::vector2D_getPositonVector2);
    EXPECT_NEAR(Utility::vector2D_getPositonVector2.x, corner.x, 1e-4);
}

TEST_F(UtilityTest, WorldPositionWithoutAMainCameraIsASetUpError) {
    engine.destroy(*tw::Camera::main());
    touch(kCentre, tw::TouchPhase::Began);
    // The missing camera is reported by an exception; neither zero nor the remembered point is
    // returned in its place.
    EXPECT_THROW(Utility::getPositionVector2(), tw::SceneSetupError);
}

TEST_F(UtilityTest, ClickTestsSeeTheColliderUnderANewTouchOnTheGivenLayers) {
    tw::GameObject& button = liveScene().createObject("Button");
    button.transform().setPosition({10.0f, 20.0f, 0.0f});
    auto& box = button.addComponent<tw::BoxCollider2D>();
    // A layer is a number while the query takes a mask, so layer 3 is matched by 1u << 3 and
    // missed by 1u << 2.
    box.layer = 3;
    tw::GameObject& other = liveScene().createObject("Other");
    other.transform().setPosition({0.0f, 0.0f, 0.0f});
    // This collider lies at the origin, far from the touched point 10, 20. It shows that a hit on
    // some other collider does not count as a click on the one asked about.
    auto& far = other.addComponent<tw::CircleCollider2D>();

    touch(kCentre, tw::TouchPhase::Began);
    EXPECT_TRUE(Utility::isClicked_2D(&box, 1u << 3));
    // status repeats the result of the latest click test, so it has to be read before the next one
    // overwrites it.
    EXPECT_TRUE(Utility::status);
    EXPECT_FALSE(Utility::isClicked_2D(&box, 1u << 2));
    EXPECT_FALSE(Utility::status);
    EXPECT_FALSE(Utility::isClicked_2D(&far));
    EXPECT_TRUE(Utility::isClicked_2D(&box));
    // Without arguments the test returns the collider that was hit, and null when there is no new
    // touch, as after the frame below.
    EXPECT_EQ(Utility::isClicked_2D(), &box);
    frames(1);  // held: no longer a new touch
    EXPECT_FALSE(Utility::isClicked_2D(&box));
    EXPECT_EQ(Utility::isClicked_2D(), nullptr);
}

class ChangeSpriteTest : public SharedBaseTest {
protected:
    // The process id in the folder's name keeps test processes running at the same time from
    // deleting each other's pictures.
    ChangeSpriteTest() : root(std::filesystem::temp_directory_path() / ("tw_sprites_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root / "icons");
        writePng(root / "icons" / "coin.png");
        // This picture lies beside the root, not in it. It is a real, readable file, so refusing
        // it has to come from the path rule and not from a failed load.
        writePng(root.parent_path() / (root.filename().string() + "_outside.png"));
        engine.provide<tw::PictureLibrary>(std::make_shared<tw::PictureLibrary>(root));
        renderer = &make<tw::SpriteRenderer>("Icon");
    }
    ~ChangeSpriteTest() override {
        // With an error code these calls report failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        std::filesystem::remove(root.parent_path() / (root.filename().string() + "_outside.png"), ec);
    }
    /// A 2 x 1 picture: a red and a green pixel.
    static void writePng(const std::filesystem::path& file) {
        static const unsigned char png[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
            0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
            0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x04, 0x01, 0x10, 0xf8, 0x03,
            0xfd, 0x4e, 0x95, 0xc1, 0x6f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        // png is an array here, so sizeof gives its full length in bytes. Binary mode keeps the
        // line-end bytes among them from being translated on platforms that do so.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    }

    std::filesystem::path root;
    tw::SpriteRenderer* renderer = nullptr;
};

TEST_F(ChangeSpriteTest, LoadsAPictureOfTheResourcesFolder) {
    // The extension may be left out. sprite() keeps the address as it was passed in, without
    // adding the extension that was found.
    for (const char* address : {"icons/coin.png", "icons/coin"}) {
        Utility::ChangeSprite(renderer, address);
        ASSERT_NE(renderer->picture(), nullptr) << address;
        EXPECT_EQ(renderer->sprite(), address);
        EXPECT_EQ(renderer->picture()->width, 2);
        EXPECT_EQ(renderer->picture()->rgba[0], 255);  // red first
    }
}

TEST_F(ChangeSpriteTest, RefusesPathsThatLeaveTheResourcesFolderAndKeepsThePicture) {
    Utility::ChangeSprite(renderer, "icons/coin");
    // The link's own path is inside the root and only its target is outside, so a check of the
    // address text alone would let it through.
    std::filesystem::create_symlink(root.parent_path() / (root.filename().string() + "_outside.png"), root / "link.png");
    const std::string outside = "../" + root.filename().string() + "_outside.png";
    // The rule is stricter than "ends up inside": "icons/../icons/coin.png" leads to an existing
    // picture in the folder and is still refused for its "..". The last address is well formed but
    // has no file.
    for (const std::string& address : {outside, std::string("/etc/hostname"), std::string("icons/../icons/coin.png"),
                                       std::string("icons\\coin.png"), std::string(""), std::string("link.png"),
                                       std::string("icons/missing.png")}) {
        EXPECT_THROW(Utility::ChangeSprite(renderer, address), tw::SceneSetupError) << address;
        // The address must be checked and loaded before the renderer is changed, so each failure
        // leaves the earlier picture in place.
        EXPECT_EQ(renderer->sprite(), "icons/coin") << address;
    }
    EXPECT_THROW(Utility::ChangeSprite(nullptr, "icons/coin"), tw::SceneSetupError);
}

}  // namespace
