#pragma once
// Implemented by components that react to the pointer or a touch on their object: buttons, held
// controls, tap areas. A tap is a press, a release and a click.
namespace tw {

class PointerEvents {
public:
    virtual ~PointerEvents() = default;
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerClick() {}
};

class GameObject;

/// Sends a press, a release or a tap to every pointer-aware component of `target`.
void pointerDown(GameObject& target);
void pointerUp(GameObject& target);
void pointerTap(GameObject& target);

}  // namespace tw
