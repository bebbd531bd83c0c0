// The text gradient's arithmetic: where along the axis each vertex lies, the offset, clamping,
// truncation to 8-bit channels, and the element it is applied to.
#include "game/gameflow/menus/text_gradient.hpp"

#include "engine/ui/text.hpp"
#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

using Rgba = glm::u8vec4;

class TextGradientTest : public FlowTest {
protected:
    TextGradientTest() : gradient(make<TextGradient>("Label")) {}

    /// Vertices at the given (x, y) points, coloured red so that a recolouring shows.
    static std::vector<UiVertex> at(std::initializer_list<glm::vec2> points) {
        std::vector<UiVertex> out;
        for (glm::vec2 p : points) out.push_back(UiVertex{p, {255, 0, 0, 255}, {0, 0}});
        return out;
    }
    std::vector<Rgba> colours(std::vector<UiVertex> v) {
        gradient.modifyMesh(v);
        std::vector<Rgba> out;
        for (const UiVertex& x : v) out.push_back(x.color);
        return out;
    }

    TextGradient& gradient;
};

TEST_F(TextGradientTest, TheDefaultsFadeFromBlackAtTheBottomToWhiteAtTheTop) {
    EXPECT_EQ(colours(at({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}})),
              (std::vector<Rgba>{{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {127, 127, 127, 255}}));
}

TEST_F(TextGradientTest, WithOffsetHalfTheLowerHalfIsTheEndColourAndTheTopOnlyReachesHalfway) {
    gradient.Offset = 0.5f;
    // y 0 .. 20: t = y / 20 - 0.5, clamped; each channel 255 × t truncated.
    EXPECT_EQ(colours(at({{0, 0}, {0, 5}, {0, 10}, {0, 15}, {0, 20}})),
              (std::vector<Rgba>{{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {63, 63, 63, 255}, {127, 127, 127, 255}}));
}

TEST_F(TextGradientTest, ChannelsBlendSeparatelyAndTruncate) {
    struct Case {
        TextGradient::Type type;
        float offset;
        glm::vec2 point;  // on an element spanning 0..30 on both axes
        Rgba expected;
    };
    gradient.StartColor = {200, 100, 0, 255};
    gradient.EndColor = {0, 50, 91, 0};
    const Case cases[] = {
        {TextGradient::Type::Vertical, 0.0f, {0, 10}, {66, 66, 60, 85}},     // t = 1/3
        {TextGradient::Type::Vertical, 0.0f, {30, 30}, {200, 100, 0, 255}},  // the start colour at the top
        {TextGradient::Type::Horizontal, 0.0f, {10, 30}, {66, 66, 60, 85}},  // x decides, y does not
        {TextGradient::Type::Horizontal, 0.0f, {30, 0}, {200, 100, 0, 255}},
        {TextGradient::Type::Horizontal, -0.5f, {15, 0}, {200, 100, 0, 255}},  // a negative offset clamps at 1
        {TextGradient::Type::Vertical, 1.0f, {0, 30}, {0, 50, 91, 0}},          // an offset of 1 leaves the end colour
    };
    for (const Case& c : cases) {
        gradient.GradientType = c.type;
        gradient.Offset = c.offset;
        std::vector<UiVertex> v = at({{0, 0}, {30, 30}, c.point});
        gradient.modifyMesh(v);
        EXPECT_EQ(v[2].color, c.expected) << "type " << static_cast<int>(c.type) << " offset " << c.offset << " at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(TextGradientTest, AFlatElementGetsTheEndColourAndAnInactiveEffectNothing) {
    EXPECT_EQ(colours(at({{0, 4}, {10, 4}})), (std::vector<Rgba>{{0, 0, 0, 255}, {0, 0, 0, 255}}));
    gradient.setEnabled(false);
    EXPECT_EQ(colours(at({{0, 0}, {0, 10}})), (std::vector<Rgba>{{255, 0, 0, 255}, {255, 0, 0, 255}}));
    EXPECT_TRUE(colours({}).empty());
}

TEST_F(TextGradientTest, TheTextsMeshIsRecolouredWhenBuiltAndRebuiltWhenTheGradientChanges) {
    auto& label = gradient.gameObject().addComponent<Text>();
    label.text = "A";
    label.fontSize = 20;
    const glm::vec2 screen{1280, 720};
    auto bottomAndTop = [&] {
        const auto& mesh = label.mesh(screen);
        EXPECT_EQ(mesh.size(), 4u);  // one quad: lower-left, upper-left, upper-right, lower-right
        return std::pair{mesh.at(0).color, mesh.at(1).color};
    };
    EXPECT_EQ(bottomAndTop(), (std::pair{Rgba{0, 0, 0, 255}, Rgba{255, 255, 255, 255}}));
    gradient.StartColor = {0, 0, 255, 255};
    EXPECT_EQ(bottomAndTop(), (std::pair{Rgba{0, 0, 0, 255}, Rgba{0, 0, 255, 255}}));
}

}  // namespace
}  // namespace tw::testing
