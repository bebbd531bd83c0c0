#pragma once
// A marker the splash scene carries; it has no behaviour of its own.
#include "engine/scene/component.hpp"

class ChangeAnimatorSettingsInSplash : public tw::Component {
    TW_COMPONENT(ChangeAnimatorSettingsInSplash, tw::Component)
public:
    static void describe(tw::TypeBuilder<ChangeAnimatorSettingsInSplash>&) {}
};
