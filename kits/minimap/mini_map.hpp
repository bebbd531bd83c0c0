#pragma once
// The minimap: a square of the interface (its RectTransform) showing the ground around a
// target from above, with the markers (MapMarker) of the loaded scenes on it. North (world +z)
// is up unless `rotateWithTarget`, which turns the map so that the target heads up.
//
// The ground comes from one of two sources:
//   the level's layout   (no `mapCamera`) the map's colour fills the square and the markers'
//                        areas (fields, yards) are drawn on it;
//   a top-down camera    (`mapCamera` set) the camera is held `cameraHeight` above the centre,
//                        looking straight down with an orthographic view `worldRadius` across,
//                        and drawn into the square; the markers are drawn over its picture.
// A frame `borderWidth` reference units wide in `borderColor` goes round the square either way.
// Markers outside the square are left out (or kept on its edge, see MapMarker::keepOnEdge) and
// areas are cut at the edge.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_graphic.hpp"

class MapMarker;

class MiniMap : public tw::UiGraphic {
    TW_COMPONENT(MiniMap, tw::UiGraphic)
public:
    /// The map's centre; without one, `center` (world x, z).
    tw::Ref<tw::GameObject> target;
    glm::vec2 center{0.0f};
    /// World units from the centre to the square's edge.
    float worldRadius = 50.0f;
    bool rotateWithTarget = false;
    glm::vec4 borderColor{0.1f, 0.1f, 0.1f, 0.9f};
    float borderWidth = 4.0f;
    /// The top-down camera that draws the ground; optional.
    tw::Ref<tw::Camera> mapCamera;
    float cameraHeight = 80.0f;

    /// Where the world point `world` falls on a map whose square is `square` (screen pixels),
    /// and whether it falls inside the square.
    glm::vec2 toMap(glm::vec3 world, const tw::UiRect& square) const;
    /// The world x, z at the map's centre now.
    glm::vec2 centre() const;
    /// The turn of the map about the vertical axis, degrees (0 unless it turns with the target).
    float heading() const;

    static void describe(tw::TypeBuilder<MiniMap>& t);

protected:
    /// The map follows what moves: the mesh is rebuilt every frame and the camera placed.
    void lateUpdate() override;
    void populateMesh(std::vector<tw::UiVertex>& out, const tw::UiFrame& frame) const override;

private:
    void addMarker(std::vector<tw::UiVertex>& out, const MapMarker& marker, const tw::UiRect& square, glm::vec2 scale) const;
    void placeCamera(tw::Camera& camera) const;
};
