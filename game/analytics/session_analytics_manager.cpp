/*
 * Counts sessions and play time and sends an event when a configured minute mark is reached.
 * update() adds game time to three counters; when a check is due it stores the total and calls
 * check(), which passes matching marks to send(). start() must load the stored total before the
 * first update(), or the next store would overwrite it with a small value. Every outcome lands in
 * milestones_, which the state dump shows.
 */
#include "game/analytics/session_analytics_manager.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/debug/state_dump.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/analytics/custom_event_analytics.hpp"
#include "game/analytics/session_keys.hpp"
#include "game/gameflow/base/service_lookup.hpp"

namespace {

constexpr std::size_t kMilestonesKept = 100;

// Rounds down, so a one-minute mark is not met at 59.9 seconds.
int wholeSeconds(double seconds) { return static_cast<int>(std::floor(seconds)); }

/// A milestone list as the scene files write it: the minute values, in order.
template <class E>
tw::Field minutesField(std::string name, std::vector<E> SessionAnalyticsManager::*member) {
    tw::Field f;
    f.name = std::move(name);
    f.type = tw::field_detail::typeOf<std::vector<int>>();
    // The values are read into a local list first, so if that step throws, the component's list is
    // unchanged. The lambda has its own copy of the name because `f` is a local.
    f.assign = [member, label = f.name](tw::Component& c, const tw::FieldValue& v) {
        std::vector<int> minutes;
        tw::field_detail::assign(minutes, v, label);
        std::vector<E>& list = static_cast<SessionAnalyticsManager&>(c).*member;
        list.clear();
        // E must be an aggregate whose first member is the minute value.
        for (int m : minutes) list.push_back(E{m});
    };
    f.get = [member](const tw::Component& c) {
        std::vector<int> minutes;
        for (const E& e : static_cast<const SessionAnalyticsManager&>(c).*member) minutes.push_back(e.timeToSendEvent);
        return tw::field_detail::show(minutes);
    };
    return f;
}

}  // namespace

int SessionAnalyticsManager::SessionCount() {
    // A missing key reads as 0, so the first launch becomes session 1 when start() adds one.
    if (_sessionCount == -1) _sessionCount = engine().prefs().getInt(SessionKeys::SessionCount, 0);
    return _sessionCount;
}

void SessionAnalyticsManager::SessionCount(int value) {
    _sessionCount = value;
    engine().prefs().setInt(SessionKeys::SessionCount, value);
}

// Static, so it goes through the current engine and needs one to exist. The value is in seconds
// despite the name: 90 means a minute and a half.
int SessionAnalyticsManager::TotalPlayTimeMinutes() { return tw::Engine::current().prefs().getInt(SessionKeys::totalPlayTimeMinutes, 0); }

void SessionAnalyticsManager::TotalPlayTimeMinutes(int seconds) { tw::Engine::current().prefs().setInt(SessionKeys::totalPlayTimeMinutes, seconds); }

void SessionAnalyticsManager::awake() {
    Singleton::awake();
    // A manager that is not the registered instance adds no dump section.
    if (Instance() != this) return;
    // The section can outlive this component, so it holds a Ref and yields null JSON once the
    // component is gone.
    tw::stateDump(engine()).addSection("sessionAnalytics", [self = tw::Ref<SessionAnalyticsManager>(this)] {
        if (!self) return nlohmann::json();
        nlohmann::json milestones = nlohmann::json::array();
        for (const Milestone& m : self->milestones_) {
            nlohmann::json j{{"event", m.eventName}, {"sent", m.sent}};
            if (!m.sent) j["droppedBecause"] = m.droppedBecause;
            milestones.push_back(std::move(j));
        }
        // Reads the field and not SessionCount(), so a dump does not touch the store; it shows -1
        // until the number has been read.
        return nlohmann::json{{"session", self->_sessionCount},
                              {"sessionSeconds", self->currentSessionTime},
                              {"totalPlayTimeSeconds", self->totalPlayTime},
                              {"milestones", std::move(milestones)}};
    });
}

void SessionAnalyticsManager::start() {
    currentSessionTime = 0;
    totalPlayTime = TotalPlayTimeMinutes();
    SessionCount(SessionCount() + 1);
}

void SessionAnalyticsManager::update() {
    const double step = engine().time().deltaTime();
    currentSessionTime += step;
    totalPlayTime += step;
    currentTime += step;
    if (currentTime < kCheckInterval) return;
    // The remainder is dropped, not carried over, which keeps checks at least half a second apart.
    // With 16 ms frames a check comes on the 32nd frame, at 0.512 s.
    currentTime = 0;
    // The fraction is lost in the store only: 125.7 is saved as 125, and the next session goes on
    // from there.
    TotalPlayTimeMinutes(wholeSeconds(totalPlayTime));
    check();
}

void SessionAnalyticsManager::check() {
    const int session = wholeSeconds(currentSessionTime), total = wholeSeconds(totalPlayTime);
    // Equality, not "at least", keeps a mark already passed from being sent at every later check.
    // A 5-minute mark matches from 300 seconds up to, but not including, 301.
    for (const SesssionTimeEventStruct& e : sessionTimeEvents)
        if (e.timeToSendEvent * 60 == session)
            send(sessionTimePreString + std::to_string(SessionCount()) + sessionTimePostString + std::to_string(e.timeToSendEvent));
    // The total carries over from earlier sessions: with 1795 seconds stored, a 30-minute mark
    // falls due 5 seconds into this one.
    for (const PlayTimeEventStruct& e : playTimeEvents)
        if (e.timeToSendEvent * 60 == total) send(playTimeString + std::to_string(e.timeToSendEvent));
}

void SessionAnalyticsManager::send(std::string eventName) {
    Milestone m{std::move(eventName), false, {}};
    const AdPolicy* policy = liveService<AdPolicy>(engine());
    CustomEventAnalytics* analytics = liveService<CustomEventAnalytics>(engine());
    // A missing ad policy counts as no network, and this reason wins when the analytics service is
    // missing too.
    if (policy == nullptr || !policy->IsInternetAvailable()) m.droppedBecause = "no network";
    else if (analytics == nullptr) m.droppedBecause = "no analytics";
    else {
        analytics->SendCustomEvent(m.eventName);
        // Means handed to the entry point, not confirmed as delivered.
        m.sent = true;
    }
    milestones_.push_back(std::move(m));
    if (milestones_.size() > kMilestonesKept) milestones_.pop_front();
}

void SessionAnalyticsManager::describe(tw::TypeBuilder<SessionAnalyticsManager>& t) {
    t.field("sessionTimePreString", &SessionAnalyticsManager::sessionTimePreString)
        .field("sessionTimePostString", &SessionAnalyticsManager::sessionTimePostString)
        .field("playTimeString", &SessionAnalyticsManager::playTimeString)
        .addField(minutesField("sessionTimeEvents", &SessionAnalyticsManager::sessionTimeEvents))
        .addField(minutesField("playTimeEvents", &SessionAnalyticsManager::playTimeEvents));
}
