// What a front end draws and what a pointer hits: canvases in sorting order, graphics in
// hierarchy order, raycast targets only.
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace tw::testing {
namespace {

using UiLayerTest = UiTest;

// Checks which graphics are drawn, in what order, and which object a screen point hits. Both
// queries read the live scene through the engine, so the tests only build canvases and graphics
// and then ask. Drawing order runs from back to front, and a hit on a graphic can resolve to an
// ancestor that handles the pointer.
TEST_F(UiLayerTest, DrawListFollowsSortingOrderThenHierarchy) {
    auto& front = make<Canvas>("Front");
    front.sortingOrder = 5;
    auto& back = make<Canvas>("Back");
    auto& hidden = make<Canvas>("Hidden");
    hidden.setEnabled(false);
    auto& top = make<Image>("Top", &front.gameObject());
    auto& panel = make<Image>("Panel", &back.gameObject());
    auto& label = make<Text>("Label", &panel.gameObject());
    make<Image>("Unseen", &hidden.gameObject());
    auto& off = make<Image>("Off", &back.gameObject());
    off.gameObject().setActive(false);
    make<Image>("Loose");  // under no canvas

    // Back keeps its default order, below 5, so it comes first although Front was created earlier;
    // a parent precedes its child.
    EXPECT_EQ(uiDrawList(engine), (std::vector<UiGraphic*>{&panel, &label, &top}));
}

TEST_F(UiLayerTest, RaycastFindsTheTopmostTargetAndItsHandler) {
    auto& canvas = make<Canvas>("Canvas");
    auto& backdrop = make<Image>("Backdrop", &canvas.gameObject());  // fills the screen
    GameObject& button = object("Play", &canvas.gameObject());
    button.addComponent<RectTransform>().sizeDelta = {200, 80};
    button.addComponent<Image>();
    button.addComponent<Button>();
    auto& caption = make<Text>("Caption", &button);
    // The caption is drawn over the button, so it must let the ray through for the button to be
    // found.
    caption.raycastTarget = false;

    EXPECT_EQ(uiRaycast(engine, {640, 360}, kScreen), &button);
    EXPECT_EQ(uiRaycast(engine, {10, 10}, kScreen), &backdrop.gameObject());
    backdrop.raycastTarget = false;
    EXPECT_EQ(uiRaycast(engine, {10, 10}, kScreen), nullptr);

    // The icon has no handler, so the search climbs to its parent.
    GameObject& icon = object("Icon", &button);
    EXPECT_EQ(uiPointerTarget(&icon), &button);
    EXPECT_EQ(uiPointerTarget(&backdrop.gameObject()), nullptr);
}

}  // namespace
}  // namespace tw::testing
