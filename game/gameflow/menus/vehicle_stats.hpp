#pragma once
// What the vehicle on display in vehicle selection is: its name and how it differs from the
// others, as two bars (top speed, handling) and the top speed in km/h. The values per vehicle,
// in the selection's order, are the designer's (they describe the ships of the gameplay scene).
// It follows the selection's current vehicle each frame.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class VehicleSelction;

class VehicleStats : public tw::Component {
    TW_COMPONENT(VehicleStats, tw::Component)
public:
    tw::Ref<VehicleSelction> selection;
    std::vector<std::string> names;
    /// Top speeds, km/h.
    std::vector<float> speeds;
    /// Handling, 0 (heavy) to 1 (nimble).
    std::vector<float> handling;
    /// The speed that fills the speed bar, km/h.
    float fastest = 50.0f;

    tw::Ref<tw::Text> nameLabel;
    tw::Ref<tw::Image> speedBar;
    tw::Ref<tw::Text> speedLabel;
    tw::Ref<tw::Image> handlingBar;

    static void describe(tw::TypeBuilder<VehicleStats>& t);

protected:
    void update() override;

private:
    int shown_ = -1;
};
