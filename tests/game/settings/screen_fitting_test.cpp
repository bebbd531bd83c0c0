// Screen fitting: an interface element grown or shrunk a hundredth per frame until its marked
// corner meets a reference point, and one camera's field of view kept equal to another's.
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/settings/maintain_camera_fov.hpp"
#include "game/settings/setting_ui_scale.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

class ScreenFittingTest : public SharedBaseTest {
protected:
    /// A fitter marking `corner` at `marker` (world x, y) against a reference at `reference`;
    /// the element scaled is an object of its own, so the marker stays where it is.
    SettingUIScale& fitter(ScaleType corner, glm::vec2 marker, glm::vec2 reference) {
        tw::Scene& s = liveScene();
        element = &s.createObject("Element");
        tw::GameObject& ref = s.createObject("Reference");
        ref.transform().setPosition({reference, 0});
        tw::GameObject& m = s.createObject("Marker");
        m.transform().setPosition({marker, 0});
        auto& f = m.addComponent<SettingUIScale>();
        f._enabled = true;
        f.scaleType = corner;
        f.objectToScale = element;
        f.referenceObjectTransform = ref;
        return f;
    }
    tw::GameObject* element = nullptr;
};

TEST_F(ScreenFittingTest, EachQuadrantGrowsOrShrinksByAHundredthAFrame) {
    const struct {
        ScaleType corner;
        glm::vec2 marker;
        float change;
    } cases[] = {
        {ScaleType::BottomLeft, {1, 1}, +0.01f},   {ScaleType::BottomLeft, {-1, -1}, -0.01f}, {ScaleType::BottomLeft, {1, -1}, -0.01f},
        {ScaleType::BottomLeft, {-1, 1}, -0.01f},  {ScaleType::TopRight, {1, 1}, -0.01f},     {ScaleType::TopRight, {-1, -1}, +0.01f},
        {ScaleType::TopRight, {1, -1}, -0.01f},    {ScaleType::TopRight, {-1, 1}, -0.01f},    {ScaleType::BottomLeft, {0, 5}, 0.0f},
        {ScaleType::TopRight, {-5, 0}, 0.0f},      {ScaleType::TopRight, {0, 0}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.corner == ScaleType::BottomLeft ? "BottomLeft" : "TopRight") << " at " << c.marker.x << ", " << c.marker.y);
        auto& f = fitter(c.corner, c.marker, {0, 0});
        frames(3);
        EXPECT_NEAR(element->transform().localScale().x, 1.0f + 3 * c.change, 1e-5f);
        EXPECT_NEAR(element->transform().localScale().z, 1.0f + 3 * c.change, 1e-5f);
        engine.destroy(f.gameObject());
        frames(1);
    }
}

TEST_F(ScreenFittingTest, APanelGrowsUntilItsCornerMeetsTheScreensCornerAndHoversThere) {
    device->setScreenSize(1280, 720);
    tw::Scene& s = liveScene();
    tw::GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<tw::Canvas>();
    canvas.addComponent<tw::RectTransform>();
    tw::GameObject& corner = s.createObject("ScreenCorner", &canvas);
    auto& cornerRect = corner.addComponent<tw::RectTransform>();
    cornerRect.anchorMin = cornerRect.anchorMax = {0, 0};
    cornerRect.sizeDelta = {0, 0};
    tw::GameObject& panel = s.createObject("Panel", &canvas);
    panel.addComponent<tw::RectTransform>().sizeDelta = {400, 200};  // centred: its corner at 440, 260
    tw::GameObject& marker = s.createObject("BottomLeft", &panel);
    auto& markerRect = marker.addComponent<tw::RectTransform>();
    markerRect.anchorMin = markerRect.anchorMax = {0, 0};
    markerRect.sizeDelta = {0, 0};
    auto& f = marker.addComponent<SettingUIScale>();
    f._enabled = true;
    f.objectToScale = panel;
    f.referenceObjectTransform = corner;
    frames(400);
    // The corner reaches the screen's left edge at scale 3.2 (640 - 200 s = 0), before the
    // bottom edge (3.6): past it the corner is beside the reference, and the panel shrinks back.
    EXPECT_NEAR(panel.transform().localScale().x, 3.2f, 0.025f);
}

TEST_F(ScreenFittingTest, DisabledItOnlyLogsItsPositionInDebugMode) {
    auto& f = fitter(ScaleType::BottomLeft, {3, 4}, {0, 0});
    f._enabled = false;
    f.debugMode = true;
    frames(2);
    EXPECT_FLOAT_EQ(element->transform().localScale().x, 1.0f);
    EXPECT_TRUE(logged(tw::LogLevel::Error, "SettingUIScale position : (3.000000, 4.000000)"));
}

TEST_F(ScreenFittingTest, TheSecondCameraFollowsTheFirstsFieldOfView) {
    auto& main = make<tw::Camera>("Main");
    auto& overlay = make<tw::Camera>("Overlay");
    auto& keep = make<MaintainCameraFOV>("Keep");
    keep.cameraToGetFOV = main;
    keep.cameraToSetFOV = overlay;
    main.fieldOfView = 42;
    frames(1);
    EXPECT_FLOAT_EQ(overlay.fieldOfView, 42.0f);
    keep.cameraToGetFOV = nullptr;  // one camera missing: nothing changes, nothing fails
    main.fieldOfView = 70;
    frames(1);
    EXPECT_FLOAT_EQ(overlay.fieldOfView, 42.0f);
    EXPECT_FALSE(logged(tw::LogLevel::Error, "MaintainCameraFOV"));
}

}  // namespace
