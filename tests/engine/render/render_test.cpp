// What the renderer is handed: the built-in meshes, the mesh filter, what a frame gathers from
// the scenes and in which order, cameras and their follow modes, materials and scene settings.
#include <glm/geometric.hpp>

#include "engine/core/errors.hpp"
#include "engine/gl/render_list.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_follow.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/picture_file.hpp"
#include "engine/render/picture_library.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/setup/engine_types.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/engine_fixture.hpp"

#include <fstream>
#include <iterator>

namespace tw::testing {
namespace {

// Casting each index below kMeshShapeCount reaches the whole enum only while its values run from 0
// without gaps, so a new shape has to keep that numbering to be covered here.
TEST(BuiltinMeshes, EveryShapeIsWholeAndFacesOutwards) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const auto shape = static_cast<MeshShape>(i);
        SCOPED_TRACE(toString(shape));
        const Mesh& m = *builtinMesh(shape);
        // This stops the test before the loops below, which would pass without checking a triangle
        // if the mesh were empty.
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.triangles.size() % 3, 0u);
        EXPECT_EQ(m.normals.size(), m.vertices.size());
        EXPECT_EQ(m.colors.size(), m.vertices.size());
        EXPECT_EQ(m.uv.size(), m.vertices.size());
        // Wrong triangles are counted instead of being reported one by one, so a shape wound the
        // wrong way gives a single failure with a number in it.
        int inward = 0;
        for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
            const std::uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
            // This has to be an ASSERT, because the next lines index the vertices and normals with
            // these corners.
            ASSERT_LT(std::max({a, b, c}), m.vertices.size());
            // The cross product of two edges points to the side from which a, b, c are wound. For
            // a (0,0,0), b (0,0,1) and c (1,0,0) it is (0,1,0), which is up. Only the sign of the
            // dot product with the normals matters, so neither the face vector nor the sum of
            // normals is normalized.
            const glm::vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
            // The winding (what the front end culls by) agrees with the normals (what it lights by).
            if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
        // The plane is flat, so its lowest and highest y are equal and a strict less-than would
        // fail. The extra 1.0 lets it through, while the other shapes must have real height.
        EXPECT_LT(m.bounds.min.y, m.bounds.max.y + (shape == MeshShape::Plane ? 1.0f : 0.0f));
    }
}

// Vertices run along x first and then along z, so the index is row * 11 + column. Index 10 ends
// the first row at x 5, and 120 = 10 * 11 + 10 is the opposite corner.
TEST(BuiltinMeshes, PlaneIsAnElevenByElevenGridTenWide) {
    const Mesh& plane = *builtinMesh(MeshShape::Plane);
    ASSERT_EQ(plane.vertices.size(), 121u);
    EXPECT_EQ(plane.vertices[0], glm::vec3(-5, 0, -5));
    EXPECT_EQ(plane.vertices[10], glm::vec3(5, 0, -5));
    EXPECT_EQ(plane.vertices[120], glm::vec3(5, 0, 5));
    // Eleven vertices a side make ten cells a side, and each cell is two triangles of three
    // indices, 600 in all.
    EXPECT_EQ(plane.triangles.size(), 10u * 10u * 6u);
    // The same layout as a grid made in code.
    EXPECT_EQ(Mesh::grid(11, 10).vertices, plane.vertices);
}

TEST(BuiltinMeshes, CompleteDropsTrianglesPastTheVerticesAndFillsAttributes) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The first three indices are a good triangle. The second triple names vertex 7 where only 0
    // to 2 exist, and the last 2 is left over without a full triangle, so complete() has to drop
    // four indices and keep three.
    m.triangles = {0, 2, 1, 0, 1, 7, 2};
    m.complete();
    EXPECT_EQ(m.triangles, (std::vector<std::uint32_t>{0, 2, 1}));
    // The mesh was given no normals or colors, so these come from complete(): one normal for each
    // vertex, and white as the color.
    EXPECT_EQ(m.normals.size(), 3u);
    EXPECT_EQ(m.colors[1], glm::vec4(1.0f));
    EXPECT_EQ(m.bounds.max, glm::vec3(1, 0, 1));
}

class RenderSceneTest : public EngineTest {
protected:
    RenderSceneTest() {
        registerEngineTypes();
        engine.createScene("Test");
    }
    // Builds an object with both a filter and a renderer and returns the renderer, so a test can
    // go on to set its sorting order, disable it or reach its object. An alpha below 1 makes the
    // material see-through and moves the draw into the other sorting group.
    MeshRenderer& meshObject(const std::string& name, MeshShape shape, glm::vec3 at, float alpha = 1.0f) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<MeshFilter>().setShape(shape);
        auto& r = o.addComponent<MeshRenderer>();
        r.material.color.a = alpha;
        return r;
    }
    std::vector<std::string> order(glm::vec3 eye) {
        // drawOrder() returns pointers to draws, so the list they come from is held in a local
        // that outlives the loop.
        const SceneDrawList list = collectScene(engine);
        std::vector<std::string> names;
        for (const MeshDraw* d : drawOrder(list, eye)) names.push_back(d->renderer->gameObject().name());
        return names;
    }
};

TEST_F(RenderSceneTest, MeshFilterTakesItsShapeWhenItWakes) {
    auto& filter = engine.createObject("Water").addComponent<MeshFilter>();
    EXPECT_EQ(filter.mesh().vertices.size(), builtinMesh(MeshShape::Box)->vertices.size());
    filter.setShape(MeshShape::Plane);
    EXPECT_EQ(filter.mesh().vertices.size(), 121u);
    // A mesh given in code before the filter wakes is kept.
    GameObject& o = engine.createObject("Custom");
    o.setActive(false);
    auto& custom = o.addComponent<MeshFilter>();
    custom.setMesh(Mesh::grid(3, 1));
    o.setActive(true);
    EXPECT_EQ(custom.mesh().vertices.size(), 9u);
}

// Solid meshes go nearest first so that the depth test can discard what they hide, and see-through
// ones go farthest first because blending needs what lies behind to be drawn already. From the
// origin the solids are at 5 and 30 and the glass at 40 and 10. The overlay closes the list.
TEST_F(RenderSceneTest, OpaqueMeshesGoNearestFirstAndSeeThroughOnesFarthestFirst) {
    meshObject("FarSolid", MeshShape::Box, {0, 0, 30});
    meshObject("NearSolid", MeshShape::Box, {0, 0, 5});
    meshObject("FarGlass", MeshShape::Box, {0, 0, 40}, 0.5f);
    meshObject("NearGlass", MeshShape::Box, {0, 0, 10}, 0.5f);
    meshObject("Overlay", MeshShape::Box, {0, 0, 1}, 0.5f).sortingOrder = 1000;
    EXPECT_EQ(order({0, 0, 0}), (std::vector<std::string>{"NearSolid", "FarSolid", "FarGlass", "NearGlass", "Overlay"}));
}

// Each object other than Shown is left out for one reason of its own: switched off, renderer
// disabled, no mesh filter, or a parent that is switched off.
TEST_F(RenderSceneTest, OnlyWhatIsActiveEnabledAndWholeIsGathered) {
    meshObject("Shown", MeshShape::Box, {0, 0, 0});
    meshObject("Hidden", MeshShape::Box, {0, 0, 0}).gameObject().setActive(false);
    meshObject("Disabled", MeshShape::Box, {0, 0, 0}).setEnabled(false);
    engine.createObject("NoFilter").addComponent<MeshRenderer>();
    GameObject& parent = engine.createObject("Parent");
    // The child stays active itself, so only the state of its parent can keep it out.
    meshObject("Child", MeshShape::Box, {0, 0, 0}).gameObject().setParent(&parent);
    parent.setActive(false);
    engine.createObject("Off").addComponent<Light>().intensity = 0;
    // The point light is made before the sun, so finding the directional light first shows that
    // the list is sorted and not in creation order.
    engine.createObject("On").addComponent<Light>().lightType = Light::Type::Point;
    engine.createObject("Sun").addComponent<Light>();
    const SceneDrawList list = collectScene(engine);
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes[0].renderer->gameObject().name(), "Shown");
    ASSERT_EQ(list.lights.size(), 2u);
    EXPECT_EQ(list.lights[0].type, Light::Type::Directional);  // directional lights first
}

TEST_F(RenderSceneTest, CamerasDrawInDepthOrder) {
    // The camera with the higher depth is made first, so creation order would give the wrong
    // answer. Lower depths draw first and higher ones over them.
    auto& overlay = engine.createObject("Overlay").addComponent<Camera>();
    overlay.depth = 5;
    auto& main = engine.createObject("Main").addComponent<Camera>();
    main.depth = -1;
    engine.createObject("Off").addComponent<Camera>().setEnabled(false);
    const SceneDrawList list = collectScene(engine);
    EXPECT_EQ(list.cameras, (std::vector<Camera*>{&main, &overlay}));
}

TEST_F(RenderSceneTest, CameraMapsTheWorldToTheScreenAndBack) {
    GameObject& o = engine.createObject("Cam");
    o.transform().setPosition({3, 2, -10});
    o.transform().setEulerAngles({10, 20, 0});
    auto& cam = o.addComponent<Camera>();
    // The points cover the middle of the 1280 by 720 screen, two opposite corners and an
    // off-centre spot, each at a different depth. With the camera moved and turned, a mistake in
    // either direction of the mapping shows up in the round trip.
    for (const glm::vec3 screen : {glm::vec3(640, 360, 20), glm::vec3(0, 0, 5), glm::vec3(1280, 720, 50), glm::vec3(100, 600, 1)}) {
        const glm::vec3 back = cam.worldToScreenPoint(cam.screenToWorldPoint(screen));
        EXPECT_NEAR(back.x, screen.x, 0.05f);
        EXPECT_NEAR(back.y, screen.y, 0.05f);
        EXPECT_NEAR(back.z, screen.z, 0.01f);
    }
    EXPECT_LT(cam.worldToScreenPoint(o.transform().position() - o.transform().forward()).z, 0) << "behind the camera";
    cam.viewportRect = {0.5f, 0.0f, 2.0f, 0.5f};  // runs off the screen: clamped
    // The rectangle starts at half the width and asks for two more widths, so it is cut at the
    // right edge: 640 pixels remain, and half of 720 is 360.
    EXPECT_EQ(cam.pixelRect({1280, 720}), glm::ivec4(640, 0, 640, 360));
}

TEST_F(RenderSceneTest, ChaseCameraJumpsBehindItsTargetThenGlides) {
    GameObject& ship = engine.createObject("Ship");
    ship.transform().setPosition({10, 0, 0});
    ship.transform().setEulerAngles({0, 90, 0});  // facing +x
    GameObject& cam = engine.createObject("Cam");
    auto& follow = cam.addComponent<CameraFollow>();
    follow.target = ship;
    follow.distance = 8;
    follow.height = 3;
    frames(1);
    // The ship faces +x at x 10, so 8 behind it is x 2, and the height adds 3. The first frame has
    // to land there exactly instead of gliding in from the origin.
    EXPECT_NEAR(glm::length(cam.transform().position() - glm::vec3(2, 3, 0)), 0.0f, 1e-3f);
    // A camera 8 behind and 3 above that aims straight at the ship has a forward x of 8 /
    // sqrt(73), about 0.94, so 0.9 leaves room for the downward tilt.
    EXPECT_GT(glm::dot(cam.transform().forward(), glm::vec3(1, 0, 0)), 0.9f);
    // The place behind the ship is now x 12. One frame later the camera must lie strictly between
    // 2 and 12, and after three seconds it must have settled.
    ship.transform().setPosition({20, 0, 0});
    frames(1);
    const float x = cam.transform().position().x;
    EXPECT_GT(x, 2.0f);
    EXPECT_LT(x, 12.0f);  // on its way, not there yet
    seconds(3);
    EXPECT_NEAR(cam.transform().position().x, 12.0f, 0.01f);
}

TEST_F(RenderSceneTest, SceneSettingsComeFromTheirFieldsWhenTheComponentWakes) {
    GameObject& o = engine.createObject("Look");
    // The fields have to be filled before the component wakes, because waking is when they are
    // copied into the settings of the engine.
    o.setActive(false);
    auto& s = o.addComponent<SceneRenderSettings>();
    const ComponentType& t = SceneRenderSettings::staticType();
    t.findField("fog")->set(s, Value(true));
    // Enum fields are set and read as 64-bit integers; 2 becomes FogMode::ExponentialSquared
    // below.
    t.findField("fogMode")->set(s, Value(std::int64_t{2}));
    t.findField("skyRotation")->set(s, Value(45.0));
    EXPECT_EQ(t.findField("skyShader")->get(s), Value(std::int64_t{3}));
    // Writing a field changes only the component until it wakes.
    EXPECT_FALSE(renderSettings(engine).fog);
    o.setActive(true);
    EXPECT_TRUE(renderSettings(engine).fog);
    EXPECT_EQ(renderSettings(engine).fogMode, FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(renderSettings(engine).skybox.getFloat("_Rotation"), 45.0f);
    // The name "_Rotation" leads to the rotation member, so a write by name is seen by code that
    // reads the member.
    renderSettings(engine).skybox.setFloat("_Rotation", 90);
    EXPECT_FLOAT_EQ(renderSettings(engine).skybox.rotation, 90.0f);
}

TEST(MaterialTest, NamedFloatsAreKept) {
    Material m;
    EXPECT_FALSE(m.hasFloat("_Glossiness"));
    // A float that was never set reads as 0, so hasFloat() is the way to tell a missing value from
    // a stored zero.
    EXPECT_EQ(m.getFloat("_Glossiness"), 0.0f);
    m.setFloat("_Glossiness", 0.25f);
    // This name has a member of its own, which must receive the value.
    m.setFloat("_Cloudiness", 0.8f);
    EXPECT_EQ(m.getFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.cloudiness, 0.8f);
    m.color.a = 0.5f;
    EXPECT_TRUE(m.transparent());
}

TEST(PictureFileTest, WritesAPngThatReadsBackAndRefusesWhatItCannotWrite) {
    TempDir dir;
    Picture p;
    p.width = 3;
    p.height = 2;
    // Three by two pixels of four bytes are 24 values. The pixels all differ, so a swapped row or
    // channel would show in the comparison.
    p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255};
    const std::string file = (dir / "shot.png").string();
    ASSERT_TRUE(writePng(file, p));
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators take each byte as it is, where formatted reading would skip bytes
    // that look like white space.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Picture back;
    // decodePicture() returns the error text, so an empty string means success.
    ASSERT_EQ(decodePicture(bytes, back, 100), "");
    EXPECT_EQ(back.rgba, p.rgba);
    std::string why;
    // The folder is not created on demand: the write fails and the reason goes to the optional
    // last argument.
    EXPECT_FALSE(writePng((dir / "missing" / "shot.png").string(), p, &why));
    EXPECT_FALSE(why.empty());
    Picture broken = p;
    // One byte short, 23 instead of 24, no longer matches the width and height, and writePng()
    // must refuse it.
    broken.rgba.pop_back();
    EXPECT_FALSE(writePng(file, broken));
}

}  // namespace
}  // namespace tw::testing

namespace {

TEST(PictureLibraryAdd, APictureMadeAtRunTimeIsFoundByItsNameAndReplacedByTheNextOne) {
    // The folder does not exist, so whatever load() finds must have come from add().
    tw::PictureLibrary library("no-such-folder");
    auto first = std::make_shared<tw::Picture>();
    // The widths 2 and 3 serve only to tell the two pictures apart.
    first->width = 2;
    auto second = std::make_shared<tw::Picture>();
    second->width = 3;
    library.add("downloaded/promotion/1", first);
    EXPECT_EQ(library.load("downloaded/promotion/1")->width, 2);
    library.add("downloaded/promotion/1", second);
    EXPECT_EQ(library.load("downloaded/promotion/1")->width, 3);
    // A name that climbs out with ".." is refused by add(), and an unknown name makes load() throw
    // instead of returning null.
    EXPECT_THROW(library.add("../outside", first), tw::SceneSetupError);
    EXPECT_THROW(library.load("downloaded/promotion/2"), tw::SceneSetupError);
}

}  // namespace
