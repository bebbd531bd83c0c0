#pragma once
// The analytics entry point for events known only by their name (session and play-time
// milestones): the ad analytics controller derives from this type and forwards each event to
// every analytics service (Firebase Analytics, GameAnalytics, ByteBrew). Senders find it by type
// (liveService<CustomEventAnalytics>) and send nothing while none is live.
#include <string>

#include "engine/scene/component.hpp"

class CustomEventAnalytics : public tw::Component {
    TW_COMPONENT(CustomEventAnalytics, tw::Component)
public:
    /// Sends the event `eventName`, without parameters, to the analytics services.
    virtual void SendCustomEvent(const std::string& eventName) = 0;
};
