#pragma once
// Objects that face a target: every frame each turns its forward axis toward its target's
// position. `lookAtPointer` is the checkpoints' guiding arrow (they set its target);
// `lookAtSingleTarget` and `CamTarget` are the same behaviour for other props and cameras.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

/// The shared behaviour; not placed in scenes itself.
class FacingTarget : public tw::Component {
    TW_COMPONENT(FacingTarget, tw::Component)
public:
    tw::Ref<tw::GameObject> target;

    static void describe(tw::TypeBuilder<FacingTarget>& t) { t.field("target", &FacingTarget::target); }

protected:
    void update() override;
};

class lookAtPointer : public FacingTarget {
    TW_COMPONENT(lookAtPointer, FacingTarget)
};

class lookAtSingleTarget : public FacingTarget {
    TW_COMPONENT(lookAtSingleTarget, FacingTarget)
};

class CamTarget : public FacingTarget {
    TW_COMPONENT(CamTarget, FacingTarget)
};
