#pragma once
// Marks an object as a level's set of checkpoints; it has no behaviour.
#include "engine/scene/component.hpp"

class totalCheckPoints : public tw::Component {
    TW_COMPONENT(totalCheckPoints, tw::Component)
};
