#pragma once
// Fits an interface element to the screen: this component sits on a marker at one corner of
// `objectToScale` (its bottom-left or top-right corner) and, every frame, grows or shrinks the
// element by a hundredth until the marker meets `referenceObjectTransform` (a screen-corner
// anchor, say), then hovers around it.
//
//    marker vs reference      BottomLeft   TopRight
//    above and right of it    grow         shrink
//    below and left of it     shrink       grow
//    in another quadrant      shrink       shrink
//    level on either axis     -            -
//
// Positions of interface objects are their pivots on the screen, in pixels; of other objects,
// their world positions.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

enum class ScaleType { BottomLeft = 0, TopRight = 1 };

class SettingUIScale : public tw::Component {
    TW_COMPONENT(SettingUIScale, tw::Component)
public:
    /// The fitting runs only while true.
    bool _enabled = false;
    /// While true, this component's position is logged at error level every frame.
    bool debugMode = false;
    tw::Ref<tw::GameObject> objectToScale;
    ScaleType scaleType = ScaleType::BottomLeft;
    /// The point the marked corner must reach.
    tw::Ref<tw::GameObject> referenceObjectTransform;

    static void describe(tw::TypeBuilder<SettingUIScale>& t);

protected:
    void update() override;
};
