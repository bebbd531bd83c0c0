/*
 * Writes one fixed sorting order to the MeshRenderer on the component's own object. That renderer
 * is a precondition, checked through `tw::require` each time the order is applied.
 */
#include "game/missions/mesh_sorting_order.hpp"

#include "engine/core/errors.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"

namespace {

constexpr int kSortingOrder = 1000;

}  // namespace

void MeshSortingOrder::apply() {
    tw::require(gameObject().getComponent<tw::MeshRenderer>(), "MeshRenderer").sortingOrder = kSortingOrder;
}
