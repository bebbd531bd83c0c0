#pragma once
// The rewarded-video coin store as the rest of the game sees it. The store component derives
// from this type (through Singleton<Store, CoinStore>), so the menu finds it by type
// (liveService<CoinStore>) and the data holder reaches it through Data_Container::watchVideoStore.
#include "engine/scene/component.hpp"

class CoinStore : public tw::Component {
    TW_COMPONENT(CoinStore, tw::Component)
public:
    /// Shows the store's panel of video offers.
    virtual void OpenWatchVideoStore() = 0;
    /// Counts one watched video towards offer `videoNo` and pays the offer when it is due.
    virtual void WatchVideoSuccess(int videoNo) = 0;
    /// How many offers the store holds (offers are numbered from 0).
    virtual int offerCount() const = 0;
};
