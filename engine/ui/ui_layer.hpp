#pragma once
// The interface layer as a front end sees it: what to draw, in which order, and what a pointer
// at a screen point hits.
#include <vector>

#include <glm/vec2.hpp>

namespace tw {

class Engine;
class GameObject;
class UiGraphic;

/// Every enabled graphic on an active object below an enabled root Canvas, in drawing order:
/// canvases by sorting order (ties in scene order), each one's graphics depth first (later ones
/// are drawn over earlier ones).
std::vector<UiGraphic*> uiDrawList(Engine& engine);

/// The object of the topmost raycast-target graphic whose rectangle holds `point` (screen
/// pixels from the bottom-left) on a screen of `screenSize` pixels; null when there is none.
GameObject* uiRaycast(Engine& engine, glm::vec2 point, glm::vec2 screenSize);

/// The object that takes a pointer press on `hit`: `hit` or its nearest ancestor with a
/// pointer-aware component (a button, a toggle); null when none has one.
GameObject* uiPointerTarget(GameObject* hit);

}  // namespace tw
