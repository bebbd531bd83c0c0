// The small cross-promotion helpers: the rating fill and the picture width matcher.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.hpp"
#include "game/remote/height_and_width_matcher.hpp"
#include "game/remote/rating_png_setter.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

// The tests drive two small components through a live scene. One is switched on repeatedly and the
// fill it leaves on its image is collected; the other gets frames until it has resized its own
// rect from its parent's.
class PromotionHelpersTest : public SharedBaseTest {};

TEST_F(PromotionHelpersTest, TheRatingIsHighAndChangesFromOneShowingToTheNext) {
    tw::GameObject& o = liveScene().createObject("Rating");
    // Inactive while it is being built, so the setter already has its image when the object is
    // first switched on.
    o.setActive(false);
    auto& setter = o.addComponent<RatingPngSetter>();
    setter.ratingImage = o.addComponent<tw::Image>();
    std::vector<float> fills;
    for (int i = 0; i < 20; ++i) {
        o.setActive(true);
        fills.push_back(setter.ratingImage->fillAmount);
        o.setActive(false);
    }
    for (float f : fills) {
        EXPECT_GE(f, RatingPngSetter::kLowest);
        EXPECT_LE(f, RatingPngSetter::kHighest);
    }
    // Two differing fills among the twenty are enough; neighbouring ones may be equal.
    EXPECT_GT(*std::max_element(fills.begin(), fills.end()), *std::min_element(fills.begin(), fills.end()));
}

TEST_F(PromotionHelpersTest, ThePictureBecomesAsWideAsItsParentIsHighOnce) {
    tw::GameObject& row = liveScene().createObject("Row");
    row.addComponent<tw::RectTransform>().sizeDelta = {600.0f, 140.0f};
    tw::GameObject& picture = engine.createObject("Picture", &row);
    auto& rect = picture.addComponent<tw::RectTransform>();
    rect.sizeDelta = {50.0f, 80.0f};
    auto& matcher = picture.addComponent<HeightAndWidthMatcher>();
    frames(2);
    EXPECT_FALSE(matcher.done());  // no picture element yet: tried again every frame
    picture.addComponent<tw::Image>();
    frames(1);
    EXPECT_TRUE(matcher.done());
    // The width goes from 50 to the parent's height of 140, while its own height stays 80.
    EXPECT_EQ(rect.sizeDelta, glm::vec2(140.0f, 80.0f));
    row.getComponent<tw::RectTransform>()->sizeDelta.y = 200.0f;
    frames(1);
    EXPECT_EQ(rect.sizeDelta.x, 140.0f);
}

}  // namespace
