#pragma once
// What the data holder asks of the rewarded-video coin store: the store component implements
// this next to its component base, and records itself in Data_Container::watchVideoStore.
class WatchVideoStoreTarget {
public:
    virtual ~WatchVideoStoreTarget() = default;
    /// Counts one watched video towards offer `videoNo` and pays the offer when it is due.
    virtual void WatchVideoSuccess(int videoNo) = 0;
};
