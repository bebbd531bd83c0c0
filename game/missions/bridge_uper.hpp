#pragma once
// The lifting bridge: on the bridge's moving part, which carries a trigger volume tall enough to
// hold the ship at any height of the bridge. While the player's ship (tagged "PlayerC") is in
// the volume the bridge rises 2 units a second until its height first exceeds 30; after the
// ship has left it sinks 2 units a second until its height is 11 or less. The ship coming back
// while it sinks leaves it rising and lowering at once: it stands where it is until the ship
// leaves again, then sinks on.
#include "engine/scene/component.hpp"

class BridgeUper : public tw::Component {
    TW_COMPONENT(BridgeUper, tw::Component)
public:
    /// Rising.
    bool uper = false;
    /// Lowering.
    bool lower = false;

    /// The bridge's height after its last move.
    float height() const { return i; }

    static void describe(tw::TypeBuilder<BridgeUper>& t) {
        t.field("uper", &BridgeUper::uper).field("lower", &BridgeUper::lower);
    }

protected:
    void onTriggerEnter(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;
    void update() override;

private:
    /// Moves the bridge `dy` along the world vertical and notes its new height.
    void lift(float dy);

    float i = 0.0f;
};
