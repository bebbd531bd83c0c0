#pragma once
// A finish trigger that only checks the entering tag and has no effect.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"

class levelcontroller;

class levelwinshow : public tw::Component {
    TW_COMPONENT(levelwinshow, tw::Component)
public:
    tw::Ref<levelcontroller> levels;

    static void describe(tw::TypeBuilder<levelwinshow>& t);
};
