#pragma once
// An older ad-loading hook kept for scenes that still carry it: WaitToAdLoad only starts the
// reachability ping (when the device reports a network and the checker is not busy), with an
// answer that nothing uses.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class AdsCallingManagerPandrelDep : public tw::Component {
    TW_COMPONENT(AdsCallingManagerPandrelDep, tw::Component)
public:
    /// Starts the reachability ping, its answer ignored.
    void WaitToAdLoad();

    static void describe(tw::TypeBuilder<AdsCallingManagerPandrelDep>& t);

private:
    tw::Ref<tw::GameObject> AdloadP;  // unused
};
