#pragma once
// A button that opens the coin store from any screen: when it is created it listens to its
// button's click, and each click opens the store's panel when a store exists (nothing
// otherwise).
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"

class WatchVideoStoreButtonClick : public tw::Component {
    TW_COMPONENT(WatchVideoStoreButtonClick, tw::Component)
public:
    /// The button listened to; without one, the button on this object.
    tw::Ref<tw::Button> _button;

    static void describe(tw::TypeBuilder<WatchVideoStoreButtonClick>& t);

protected:
    void awake() override;

private:
    /// Opens the store's panel when a store exists.
    void OpenStore();
};
