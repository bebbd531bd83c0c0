// What the content files promise the player's eye: cameras that frame the 1280 x 720 screen
// without stretching its edges, the ship figures of vehicle selection true to the ships that
// are sailed, and parking bays that look like bays.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scenefile/content_dir.hpp"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;

nlohmann::json file(const fs::path& p) {
    // A file that can't be opened gives an empty stream, on which parse throws, so a missing file
    // fails the test instead of passing as empty content.
    std::ifstream f(p);
    return nlohmann::json::parse(f);
}

/// Calls `f` with every object of a scene or template file, depth first.
void eachObject(const nlohmann::json& o, const std::function<void(const nlohmann::json&)>& f) {
    // A parent is visited before its children, and the root itself is visited too.
    f(o);
    for (const char* key : {"objects", "children"})
        if (o.contains(key))
            for (const auto& child : o[key]) eachObject(child, f);
}

// Gives the first component of the type, or null. The pointer leads into `o`, so the parsed
// document must outlive it.
const nlohmann::json* component(const nlohmann::json& o, const std::string& type) {
    if (o.contains("components"))
        for (const auto& c : o["components"])
            if (c["type"] == type) return &c;
    return nullptr;
}

// The fallback stands for a field the content leaves out, so it has to agree with the value the
// component uses then.
float fieldOr(const nlohmann::json& c, const char* name, float fallback) {
    return c.contains("fields") && c["fields"].contains(name) ? c["fields"][name].get<float>() : fallback;
}

const nlohmann::json* named(const nlohmann::json& root, const std::string& name) {
    const nlohmann::json* found = nullptr;
    eachObject(root, [&](const nlohmann::json& o) {
        // An object without a name goes by its template: {"template": "Sign"} is found as "Sign".
        // The first match in depth-first order wins, though the walk runs on to the end.
        if (found == nullptr && o.value("name", o.value("template", "")) == name) found = &o;
    });
    return found;
}

class ContentLook : public ::testing::Test {
protected:
    void SetUp() override {
        const auto d = findContentDir();
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty `dir`.
        ASSERT_TRUE(d.has_value());
        dir = *d;
    }
    fs::path dir;
};

TEST_F(ContentLook, EveryCameraFramesTheWideScreenWithoutStretchingItsEdges) {
    // At 16:9 a vertical field of view above 52 degrees is wider than 80 across: the towers at
    // the screen's edges lean and stretch.
    int cameras = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::directory_iterator(dir / folder)) {
            const nlohmann::json content = file(entry.path());
            // A minimap's camera draws into its small round map, not across the screen.
            std::vector<std::string> mapCameras;
            // A pass of its own, since a camera may stand in the file before the minimap that
            // names it.
            eachObject(content, [&](const nlohmann::json& o) {
                if (const nlohmann::json* map = component(o, "MiniMap"); map != nullptr && (*map)["fields"].contains("mapCamera")) {
                    const std::string path = (*map)["fields"]["mapCamera"];
                    // "/Hud/MapCam:Camera" is cut at the colon to "/Hud/MapCam", then after the
                    // last slash to "MapCam". Without a colon or a slash the text stays whole.
                    const std::string object = path.substr(0, path.find(':'));
                    mapCameras.push_back(object.substr(object.rfind('/') + 1));
                }
            });
            eachObject(content, [&](const nlohmann::json& o) {
                const nlohmann::json* camera = component(o, "Camera");
                if (camera == nullptr) return;
                // Only the bare name is compared, so any camera in this file sharing a map
                // camera's name is skipped too.
                if (std::find(mapCameras.begin(), mapCameras.end(), o.value("name", std::string())) != mapCameras.end()) return;
                ++cameras;
                // A camera that leaves the field out counts as 60, which comes to about 91.5
                // degrees across and fails.
                const float fov = fieldOr(*camera, "fieldOfView", 60.0f);
                // Half the angle is turned to radians, its tangent widened by 16/9, and the result
                // doubled back into degrees: 50 up and down gives about 79.3 across.
                const float across = 2.0f * std::atan(std::tan(fov * 3.14159265f / 360.0f) * 16.0f / 9.0f) * 180.0f / 3.14159265f;
                EXPECT_LE(across, 80.0f) << entry.path().filename().string() << ": " << o.value("name", std::string()) << " sees " << fov << " degrees up and down";
            });
        }
    // Keeps the test from passing because the walk found no cameras to check.
    EXPECT_GE(cameras, 6);
}

TEST_F(ContentLook, VehicleSelectionShowsTheFiguresOfTheShipsSailed) {
    const nlohmann::json selection = file(dir / "scenes" / "VehicleSelect.json");
    const nlohmann::json gameplay = file(dir / "scenes" / "GamePlay.json");
    const nlohmann::json* stats = component(*named(selection, "Stats"), "VehicleStats");
    ASSERT_NE(stats, nullptr);
    const auto& speeds = (*stats)["fields"]["speeds"];
    const auto& handling = (*stats)["fields"]["handling"];
    ASSERT_EQ(speeds.size(), 4u);
    // The figures go by position: entry k belongs to the object "Player" + k of the gameplay
    // scene.
    for (std::size_t k = 0; k < speeds.size(); ++k) {
        SCOPED_TRACE("ship " + std::to_string(k));
        const nlohmann::json* player = named(gameplay, "Player" + std::to_string(k));
        ASSERT_NE(player, nullptr);
        const nlohmann::json* controller = component(*player, "CarController");
        ASSERT_NE(controller, nullptr);
        // From m/s to whole km/h: 14 * 3.6 = 50.4, shown as 50. Whole numbers of this size are
        // exact in a float, so plain equality holds.
        EXPECT_EQ(speeds[k].get<float>(), std::round(fieldOr(*controller, "maxSpeed", 14.0f) * 3.6f)) << "km/h of the top speed";
        // A turn rate of 30 maps to 0 and 60 to 1, so 50 gives 0.6667. The tolerance lets the
        // content store it as 0.667.
        EXPECT_NEAR(handling[k].get<float>(), (fieldOr(*controller, "turnRate", 50.0f) - 30.0f) / 30.0f, 0.001f) << "the rudder's turn rate";
    }
}

TEST_F(ContentLook, EveryParkingBayIsMarkedAndSigned) {
    // The even levels from 2 to 10 are the ones that must have a bay.
    for (int level = 2; level <= 10; level += 2) {
        SCOPED_TRACE("level " + std::to_string(level));
        const nlohmann::json content = file(dir / "templates" / ("Level" + std::to_string(level) + ".json"));
        const nlohmann::json* bay = named(content, "Parking");
        ASSERT_NE(bay, nullptr);
        // The search starts at the bay, so a part of the same name elsewhere in the level doesn't
        // count. EXPECT lets one run list all the missing parts.
        for (const char* part : {"Bay", "LineL", "LineR", "LineEnd", "Mark", "Sign"}) EXPECT_NE(named(*bay, part), nullptr) << part;
    }
}

}  // namespace
}  // namespace tw::testing
