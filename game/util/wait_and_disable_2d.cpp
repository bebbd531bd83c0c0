#include "game/util/wait_and_disable_2d.hpp"

#include "engine/loop/engine.hpp"

void WaitAndDisable2D::onEnable() {
    // A removal still pending from an earlier enabling would cut this one short.
    cancelInvoke("Disable");
    invoke("Disable", waitTime);
}

void WaitAndDisable2D::Disable() {
    if (dontDestroy) gameObject().setActive(false);
    else engine().destroy(gameObject());
}
