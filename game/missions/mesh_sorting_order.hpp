#pragma once
// Draws its object's renderer after the others of its sorting layer: sets its sorting order to
// 1000 when created and whenever enabled.
#include "engine/scene/component.hpp"

class MeshSortingOrder : public tw::Component {
    TW_COMPONENT(MeshSortingOrder, tw::Component)
protected:
    void awake() override { apply(); }
    void onEnable() override { apply(); }

private:
    void apply();
};
