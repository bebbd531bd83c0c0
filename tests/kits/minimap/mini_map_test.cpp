// The minimap: markers placed by their world position around the target (north up, or turned
// with the target), switched off by their flag, left out or kept on the edge beyond it, areas
// cut at the edge; with a camera, the camera is held over the centre and drawn into the square.
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "kits/minimap/map_marker.hpp"
#include "kits/minimap/mini_map.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace tw::testing {
namespace {

class MiniMapTest : public UiTest {
protected:
    MiniMapTest() {
        GameObject& canvas = object("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& m = object("MiniMap", &canvas);
        auto& rect = m.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {1, 1};
        rect.pivot = {1, 1};
        rect.sizeDelta = {200, 200};
        rect.setAnchoredPosition({-20, -20});  // the top right corner: x 1060..1260, y 500..700
        map = &m.addComponent<MiniMap>();
        map->worldRadius = 50.0f;
        map->borderWidth = 0.0f;
        GameObject& p = object("Player");
        p.transform().setPosition({10, 0, 10});
        map->target = p;
    }
    MapMarker& marker(const std::string& name, glm::vec3 at, MapMarker::Shape shape = MapMarker::Shape::Dot) {
        GameObject& o = object(name);
        o.transform().setPosition(at);
        auto& m = o.addComponent<MapMarker>();
        m.shape = shape;
        m.size = 10.0f;
        return m;
    }
    const std::vector<UiVertex>& mesh() {
        frames(1);
        return map->mesh(kScreen);
    }
    /// The centres of the quads after the background, in drawing order.
    std::vector<glm::vec2> quadCentres() {
        const auto& v = mesh();
        std::vector<glm::vec2> out;
        for (std::size_t q = 4; q + 3 < v.size(); q += 4) out.push_back((v[q].position + v[q + 2].position) * 0.5f);
        return out;
    }

    static constexpr glm::vec2 kCentre{1160, 600};  // 100 pixels for 50 world units
    MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, DotsSitWhereTheirObjectsAreAroundTheTarget) {
    marker("Barn", {35, 0, 10});    // 25 east
    marker("Field", {10, 0, -15});  // 25 south
    const auto at = quadCentres();
    ASSERT_EQ(at.size(), 2u);
    EXPECT_LT(glm::distance(at[0], kCentre + glm::vec2(50, 0)), 1e-3f);
    EXPECT_LT(glm::distance(at[1], kCentre + glm::vec2(0, -50)), 1e-3f);
}

TEST_F(MiniMapTest, AMarkerSwitchedOffOrOnAHiddenObjectIsNotDrawn) {
    MapMarker& yard = marker("Yard", {20, 0, 10});
    marker("Field", {0, 0, 10}).isActive = false;
    EXPECT_EQ(quadCentres().size(), 1u);
    yard.SetActive(false);
    EXPECT_EQ(quadCentres().size(), 0u);
    yard.SetActive(true);
    yard.gameObject().setActive(false);
    EXPECT_EQ(quadCentres().size(), 0u);
}

TEST_F(MiniMapTest, BeyondTheEdgeAMarkerIsLeftOutUnlessKeptOnTheEdge) {
    marker("FarAway", {210, 0, 10});
    EXPECT_EQ(quadCentres().size(), 0u);
    marker("Destination", {10, 0, 410}).keepOnEdge = true;  // far north
    const auto at = quadCentres();
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].x, kCentre.x, 1e-3f);
    EXPECT_NEAR(at[0].y, 700.0f - 5.0f, 1e-3f);  // on the top edge, its half size inside
}

TEST_F(MiniMapTest, TurnedWithTheTargetWhatLiesAheadIsUp) {
    map->rotateWithTarget = true;
    map->target->transform().setEulerAngles({0, 90, 0});  // heading east
    marker("Ahead", {30, 0, 10});
    marker("Left", {10, 0, 30});  // north: the target's left
    const auto at = quadCentres();
    ASSERT_EQ(at.size(), 2u);
    EXPECT_LT(glm::distance(at[0], kCentre + glm::vec2(0, 40)), 1e-3f);
    EXPECT_LT(glm::distance(at[1], kCentre + glm::vec2(-40, 0)), 1e-3f);
}

TEST_F(MiniMapTest, AreasAreCutAtTheEdgeAndDrawnUnderTheDots) {
    marker("Dot", {10, 0, 10});
    MapMarker& field = marker("Field", {50, 0, 10}, MapMarker::Shape::Area);
    field.area = {40, 20};  // x 30..70: half of it beyond the east edge (60)
    const auto& v = mesh();
    ASSERT_GT(v.size(), 8u);
    float maxX = 0;
    // The background first, then the area's triangles, then the dot.
    for (std::size_t i = 4; i + 4 < v.size(); ++i) maxX = std::max(maxX, v[i].position.x);
    EXPECT_NEAR(maxX, 1260.0f, 1e-3f);
    const glm::vec2 dot = (v[v.size() - 4].position + v[v.size() - 2].position) * 0.5f;
    EXPECT_LT(glm::distance(dot, kCentre), 1e-3f);
}

TEST_F(MiniMapTest, ACameraIsHeldOverTheCentreAndDrawsIntoTheSquare) {
    GameObject& c = object("MapCamera");
    auto& camera = c.addComponent<Camera>();
    map->mapCamera = camera;
    map->cameraHeight = 60.0f;
    const auto& v = mesh();
    EXPECT_TRUE(v.empty());  // no border, no background: the camera's picture is the ground
    EXPECT_TRUE(camera.orthographic);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 50.0f);
    EXPECT_LT(glm::distance(c.transform().position(), glm::vec3(10, 60, 10)), 1e-4f);
    EXPECT_LT(glm::distance(c.transform().forward(), glm::vec3(0, -1, 0)), 1e-4f);
    EXPECT_LT(glm::distance(c.transform().up(), glm::vec3(0, 0, 1)), 1e-4f);  // north up
    EXPECT_LT(glm::distance(camera.viewportRect, glm::vec4(1060.0f / 1280, 500.0f / 720, 200.0f / 1280, 200.0f / 720)), 1e-5f);

    // A frame goes round the square and covers none of the camera's picture.
    map->borderWidth = 4.0f;
    const auto& framed = mesh();
    ASSERT_EQ(framed.size(), 16u);
    for (std::size_t q = 0; q < framed.size(); q += 4) {
        const UiRect quad{framed[q].position, framed[q + 2].position - framed[q].position};
        EXPECT_FALSE(quad.contains(kCentre + glm::vec2(0, 50))) << "strip " << q / 4;
        EXPECT_FALSE(quad.contains(kCentre)) << "strip " << q / 4;
    }
}

}  // namespace
}  // namespace tw::testing
