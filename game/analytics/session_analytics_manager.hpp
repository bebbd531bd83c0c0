#pragma once
// Session and play-time milestones. Each launch is a session, numbered from 1 ("SessionCount");
// playing time is game time (a paused game or a full-screen ad that stops game time does not
// count), of this session and over all sessions ("totalPlayTimeMinutes", in whole seconds,
// stored every half second of play). About every half second the manager checks the designer's
// milestone lists, in minutes, against the whole seconds played:
//
//    session milestone M of session N   sessionTimePreString N sessionTimePostString M   "Session_3_Minutes_5"
//    play-time milestone M              playTimeString M                                 "PlayTime_Minutes_30"
//
// A milestone is sent at each check that falls inside its one-second window (once or twice),
// through the custom-event analytics entry point, and only while the ad policy reports network
// reachability; one that falls due without reachability (or without the entry point) is
// dropped, not kept for later. Scene files write each list as its minute values:
// "sessionTimeEvents": [0, 5, 10].
#include <deque>
#include <string>
#include <vector>

#include "game/gameflow/base/singleton.hpp"

struct SesssionTimeEventStruct {
    int timeToSendEvent = 0;  // minutes into the session
};

struct PlayTimeEventStruct {
    int timeToSendEvent = 0;  // minutes of play over all sessions
};

class SessionAnalyticsManager : public Singleton<SessionAnalyticsManager> {
    TW_COMPONENT(SessionAnalyticsManager, Singleton<SessionAnalyticsManager>)
public:
    /// Seconds of play between two checks.
    static constexpr double kCheckInterval = 0.5;

    std::string sessionTimePreString = "Session_";
    std::string sessionTimePostString = "_Minutes_";
    std::string playTimeString = "PlayTime_Minutes_";
    std::vector<SesssionTimeEventStruct> sessionTimeEvents;
    std::vector<PlayTimeEventStruct> playTimeEvents;
    /// Seconds played in this session, over all sessions, and since the last check. Kept in
    /// double precision: a float stops counting frames after about 145 hours of play.
    double currentSessionTime = 0;
    double totalPlayTime = 0;
    double currentTime = 0;

    /// The session number ("SessionCount"), read from the store on first use.
    int SessionCount();
    /// Sets the session number and stores it.
    void SessionCount(int value);
    /// The stored total playing time in whole seconds ("totalPlayTimeMinutes").
    static int TotalPlayTimeMinutes();
    static void TotalPlayTimeMinutes(int seconds);

    /// One milestone that fell due: its event name, and whether it went out.
    struct Milestone {
        std::string eventName;
        bool sent = false;
        std::string droppedBecause;  // "no network", "no analytics"
    };
    /// The newest milestones that fell due (100 at most), oldest first.
    const std::deque<Milestone>& milestones() const { return milestones_; }

    static void describe(tw::TypeBuilder<SessionAnalyticsManager>& t);

protected:
    /// Registers the instance and the state dump's "sessionAnalytics" section.
    void awake() override;
    /// Starts the session: session time 0, total play time from the store, the session number
    /// one up and stored.
    void start() override;
    /// Adds the frame's game time and checks the milestones every half second.
    void update() override;

private:
    void check();
    void send(std::string eventName);

    int _sessionCount = -1;  // -1: not read yet
    std::deque<Milestone> milestones_;
};
