// Meshes of interface texts and images: quads per character and per fill, mesh modifiers, and
// rebuilding only when what the mesh is made from has changed.
#include <numeric>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace tw::testing {
namespace {

/// Paints every vertex one colour, as a gradient effect would recolour them.
class Paint : public Component, public MeshModifier {
    TW_COMPONENT(Paint, Component)
public:
    glm::u8vec4 color{255, 0, 0, 255};
    int calls = 0;
    void modifyMesh(std::vector<UiVertex>& vertices) override {
        ++calls;
        for (UiVertex& v : vertices) v.color = color;
    }
    void appendMeshKey(std::string& key) const override { appendKey(key, color); }
};

class GraphicTest : public UiTest {
protected:
    GraphicTest() : canvas(make<Canvas>("Canvas")) {}

    template <class G>
    G& graphic(const std::string& name, glm::vec2 size = {200, 100}) {
        GameObject& o = object(name, &canvas.gameObject());
        o.addComponent<RectTransform>().sizeDelta = size;
        return o.addComponent<G>();
    }

    Canvas& canvas;
};

/// Total area of the mesh's quads (each split into two triangles).
float area(const std::vector<UiVertex>& m) {
    auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2; };
    float sum = 0;
    for (std::size_t i = 0; i + 3 < m.size(); i += 4)
        sum += tri(m[i].position, m[i + 1].position, m[i + 2].position) + tri(m[i].position, m[i + 2].position, m[i + 3].position);
    return sum;
}

TEST_F(GraphicTest, TextHasOneQuadPerVisibleCharacter) {
    auto& text = graphic<Text>("Label");
    const struct {
        const char* text;
        bool rich;
        std::size_t quads;
    } cases[] = {
        {"Helo ", true, 4},                           // the space only advances
        {"h\xC3\xA9llo", true, 5},                    // a two-byte character is one quad
        {"<b>Go</b> <color=#ff0000>on</color>", true, 4},
        {"<b>Go</b>", false, 9},                      // without rich text the tags are text
        {"a<unknown>b", true, 11},                    // not a tag: drawn as it stands
        {"two\nlines", true, 8},
        {"", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        text.supportRichText = c.rich;
        EXPECT_EQ(text.mesh(kScreen).size(), 4 * c.quads);
    }
}

TEST_F(GraphicTest, RichTextColourAndPlainText) {
    auto& text = graphic<Text>("Label");
    text.color = {1, 1, 1, 1};
    text.text = "a<color=#00ff0080>b</color><size=40>c</size>";
    EXPECT_EQ(text.plainText(), "abc");
    const auto& mesh = text.mesh(kScreen);
    ASSERT_EQ(mesh.size(), 12u);
    EXPECT_EQ(mesh[0].color, glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(mesh[4].color, glm::u8vec4(0, 255, 0, 128));
    EXPECT_FLOAT_EQ(mesh[9].position.y - mesh[8].position.y, 40.0f);  // the sized glyph's height
}

TEST_F(GraphicTest, TextAlignmentPlacesTheBlockInItsRectangle) {
    auto& text = graphic<Text>("Label", {200, 100});  // rect (540, 310)..(740, 410)
    text.text = "ab";
    text.fontSize = 20;  // cells 12 x 20: the line is 24 wide
    text.alignment = TextAnchor::UpperLeft;
    EXPECT_EQ(text.mesh(kScreen)[1].position, glm::vec2(540, 410));  // upper-left vertex of 'a'
    text.alignment = TextAnchor::MiddleCenter;
    EXPECT_EQ(text.mesh(kScreen)[0].position, glm::vec2(628, 350));
    text.alignment = TextAnchor::LowerRight;
    EXPECT_EQ(text.mesh(kScreen)[7].position, glm::vec2(740, 310));  // lower-right vertex of 'b'
}

TEST_F(GraphicTest, WrappedTextBreaksAtTheLastSpaceThatFits) {
    auto& text = graphic<Text>("Label", {60, 100});  // 60 wide: ten cells of 6 at size 10
    text.fontSize = 10;
    text.horizontalOverflow = HorizontalWrapMode::Wrap;
    const struct {
        const char* text;
        std::size_t lines;
    } cases[] = {
        {"go on now", 1},         // fits
        {"go captain now", 2},    // "go captain" is exactly ten cells; "now" wraps
        {"abcdefghijklm", 2},     // no space: breaks between characters
        {"a\nbcdefghijkl mn", 3},  // "bcdefghijk", "l mn"
    };
    const auto rightEdge = [](const std::vector<UiVertex>& mesh) {
        float right = 0;
        for (const UiVertex& v : mesh) right = std::max(right, v.position.x);
        return right;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        const auto& mesh = text.mesh(kScreen);
        std::vector<float> tops;
        for (std::size_t i = 0; i < mesh.size(); i += 4)
            if (tops.empty() || mesh[i + 1].position.y < tops.back()) tops.push_back(mesh[i + 1].position.y);
        EXPECT_EQ(tops.size(), c.lines);
        EXPECT_LE(rightEdge(mesh), 670.0f);  // the rectangle spans 610..670
    }
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    text.text = "go captain now";
    EXPECT_FLOAT_EQ(rightEdge(text.mesh(kScreen)), 610.0f + 14 * 6.0f);  // runs on past the edge
}

TEST_F(GraphicTest, MeshIsRebuiltOnlyWhenItsInputsChange) {
    auto& text = graphic<Text>("Label");
    text.text = "Helo";
    text.mesh(kScreen);
    text.mesh(kScreen);
    EXPECT_EQ(text.meshBuilds(), 1u);

    text.text = "Hello";
    text.mesh(kScreen);
    EXPECT_EQ(text.meshBuilds(), 2u);
    text.color.g = 0.5f;
    text.mesh(kScreen);
    EXPECT_EQ(text.meshBuilds(), 3u);
    text.transform().setLocalPosition({5, 0, 0});
    text.mesh(kScreen);
    EXPECT_EQ(text.meshBuilds(), 4u);
    text.mesh({2560, 1440});
    EXPECT_EQ(text.meshBuilds(), 5u);
    text.setVerticesDirty();
    text.mesh({2560, 1440});
    EXPECT_EQ(text.meshBuilds(), 6u);
}

TEST_F(GraphicTest, EnabledModifiersRecolourEveryRebuild) {
    auto& image = graphic<Image>("Bar");
    auto& paint = image.gameObject().addComponent<Paint>();
    for (const UiVertex& v : image.mesh(kScreen)) EXPECT_EQ(v.color, paint.color);

    image.color = {0, 0, 1, 1};  // a rebuild starts from the element's own colour and is painted again
    for (const UiVertex& v : image.mesh(kScreen)) EXPECT_EQ(v.color, paint.color);
    EXPECT_EQ(paint.calls, 2);

    paint.color = {0, 255, 0, 255};  // the modifier's own settings changed: painted anew
    EXPECT_EQ(image.mesh(kScreen)[0].color, paint.color);
    EXPECT_EQ(paint.calls, 3);

    paint.setEnabled(false);  // the set of modifiers changed: rebuilt without it
    EXPECT_EQ(image.mesh(kScreen)[0].color, glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(paint.calls, 3);
}

TEST_F(GraphicTest, FilledImageShowsItsFillAmount) {
    auto& image = graphic<Image>("Bar", {200, 100});  // rect (540, 310)..(740, 410), area 20000
    image.imageType = Image::Type::Filled;
    const struct {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
    } cases[] = {
        {"horizontal half", Image::FillMethod::Horizontal, 0, true, 0.5f, 10000},
        {"vertical quarter from the top", Image::FillMethod::Vertical, 1, true, 0.25f, 5000},
        {"radial quarter", Image::FillMethod::Radial, 0, true, 0.25f, 5000},
        {"radial three eighths, counter-clockwise", Image::FillMethod::Radial, 2, false, 0.375f, 7500},
        {"radial full", Image::FillMethod::Radial, 3, true, 1.0f, 20000},
        {"above 1 is full", Image::FillMethod::Horizontal, 0, true, 3.0f, 20000},
        {"zero is nothing", Image::FillMethod::Radial, 0, true, 0.0f, 0},
        {"negative is nothing", Image::FillMethod::Vertical, 0, true, -1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        EXPECT_NEAR(area(image.mesh(kScreen)), c.area, 1.0f);
    }
}

TEST_F(GraphicTest, HorizontalFillRunsFromItsOrigin) {
    auto& image = graphic<Image>("Bar", {200, 100});
    image.imageType = Image::Type::Filled;
    image.fillAmount = 0.25f;
    EXPECT_EQ(image.mesh(kScreen)[0].position, glm::vec2(540, 310));
    EXPECT_EQ(image.mesh(kScreen)[2].position, glm::vec2(590, 410));
    EXPECT_EQ(image.mesh(kScreen)[2].uv, glm::vec2(0.25f, 1));
    image.fillOrigin = 1;
    EXPECT_EQ(image.mesh(kScreen)[0].position, glm::vec2(690, 310));
}

TEST_F(GraphicTest, RadialFillStartsAtItsOrigin) {
    auto& image = graphic<Image>("Ring", {100, 100});  // rect (590, 310)..(690, 410)
    image.imageType = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial;
    image.fillAmount = 0.125f;  // bottom centre, clockwise, to the lower-left corner
    const auto& m = image.mesh(kScreen);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].position, glm::vec2(640, 360));
    EXPECT_NEAR(m[1].position.x, 640, 1e-3);
    EXPECT_NEAR(m[1].position.y, 310, 1e-3);
    EXPECT_NEAR(m[2].position.x, 590, 1e-3);
    EXPECT_NEAR(m[2].position.y, 310, 1e-3);
}

}  // namespace
}  // namespace tw::testing
