#pragma once
// Keeps its scene object across scene changes: when the object is first active, it is marked
// to survive scene loads (a root object; the engine refuses, with a warning, to keep an object
// that has a parent). The scene designer puts it on objects that must live for the whole run.
#include "engine/scene/component.hpp"

class KeepAcrossScenesInstance : public tw::Component {
    TW_COMPONENT(KeepAcrossScenesInstance, tw::Component)

protected:
    void awake() override;
};
