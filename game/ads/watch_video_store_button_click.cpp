/*
 * Turns a click on a button into opening the coin store's panel. The button is settled once, in
 * awake, while the store is looked up at each click, so a store created after this component is
 * still found.
 */
#include "game/ads/watch_video_store_button_click.hpp"

#include "engine/core/errors.hpp"
#include "game/ads/watch_video_store.hpp"

void WatchVideoStoreButtonClick::awake() {
    if (!_button) _button = &tw::require(gameObject().getComponent<tw::Button>(), "Button on " + gameObject().name());
    // The button may outlive this component: the click reaches it only while it lives.
    tw::Ref<WatchVideoStoreButtonClick> self(this);
    _button->onClick.addListener([self] {
        if (WatchVideoStoreButtonClick* live = self.get()) live->OpenStore();
    });
}

void WatchVideoStoreButtonClick::OpenStore() {
    if (WatchVideoStore* store = WatchVideoStore::Instance()) store->OpenWatchVideoStore();
}

void WatchVideoStoreButtonClick::describe(tw::TypeBuilder<WatchVideoStoreButtonClick>& t) {
    t.field("_button", &WatchVideoStoreButtonClick::_button);
}
