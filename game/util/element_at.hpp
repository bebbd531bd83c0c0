#pragma once
// Checked reads of the arrays designers fill in: an index beyond the array is a scene-set-up
// error that names the array, not undefined behaviour.
#include <string>
#include <vector>

#include "engine/core/errors.hpp"

/// The element `index` of `list`; throws SceneSetupError naming `what` when out of range.
template <class T>
const T& elementAt(const std::vector<T>& list, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw tw::SceneSetupError(std::string(what) + " has no element " + std::to_string(index));
    return list[static_cast<std::size_t>(index)];
}
