/*
 * Keeps the pending notifications and hands them on when their time comes. Initialize must come
 * first: it takes the channels, loads the stored schedule and settles what fell due meanwhile.
 * Game calls then change pending_, update delivers what is due, and Flush writes channels and
 * entries to the file when dirty_ is set. What was delivered or missed goes through record into a
 * history of limited length, which dump shows.
 */
#include "kits/notifications/local_notifications_manager.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/ref.hpp"
#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/desktop_notifier.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "kits/notifications/notification_schedule.hpp"

namespace tw::notifications {

namespace {

constexpr auto kDay = std::chrono::hours(24);

/// The packaged icon `name` (content/icons/NAME.png) as a path, or empty when there is none.
std::string iconFile(const std::string& name) {
    if (name.empty()) return {};
    const auto dir = findContentDir();
    if (!dir) return {};
    const std::filesystem::path file = *dir / "icons" / (name + ".png");
    // With an error code the file checks report failure without throwing; an icon that is not
    // there gives an empty path.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? std::filesystem::absolute(file, ec).string() : std::string();
}

/// Moves a daily entry on to its first time after `now`.
void moveOnPast(PendingNotification& p, TimePoint now) {
    TimePoint& due = p.notification.deliveryTime;
    if (due > now) return;
    // Whole days passed plus one: 50 hours late makes 2 + 1 = 3 days, which lands 22 hours ahead.
    // An entry due exactly now moves one day, so it does not fall due again at once.
    const auto days = std::chrono::floor<std::chrono::days>(now - due).count() + 1;
    due += kDay * days;
}

}  // namespace

bool LocalNotificationsManager::Initialize(std::vector<NotificationChannel> channels) {
    channels_.clear();
    for (NotificationChannel& c : channels) {
        if (c.id.empty()) {
            engine().log().warning("notifications: a channel without an id (\"" + c.name + "\") is left out");
            continue;
        }
        // Of two channels with the same id the later one wins.
        std::erase_if(channels_, [&](const NotificationChannel& known) { return known.id == c.id; });
        channels_.push_back(std::move(c));
    }
    // Done once: a later call replaces the channels and leaves the pending entries alone.
    if (!initialized_) {
        if (const auto* data = engine().service<DataDirectory>(); data != nullptr && !data->path.empty())
            file_ = (data->path / kScheduleFile).string();
        else
            engine().log().warning("notifications: no data directory; the schedule is kept in memory only");
        if (!file_.empty()) {
            std::string problem;
            NotificationSchedule loaded = NotificationSchedule::load(file_, &problem);
            if (!problem.empty()) engine().log().warning("notifications: " + problem);
            // A problem is only logged; whatever load returned becomes the schedule.
            pending_ = std::move(loaded.pending);
        }
        // What fell due while the game was not running is not shown late.
        const TimePoint now = wallClock(engine()).now();
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->notification.deliveryTime > now) {
                ++it;
                continue;
            }
            // Recorded before the entry is moved on or erased, so the history keeps the time that
            // was missed.
            record({*it, now, false, true});
            if (it->reschedule) {
                moveOnPast(*it, now);
                ++it;
            } else {
                it = pending_.erase(it);
            }
        }
        // The section holds the manager through a Ref, so a dump made after the manager is gone
        // gives null instead of reaching into it.
        stateDump(engine()).addSection("notifications", [self = Ref<LocalNotificationsManager>(this)] {
            return self ? self->dump() : nlohmann::json();
        });
        initialized_ = true;
    }
    save();
    return initialized_;
}

std::optional<GameNotification> LocalNotificationsManager::CreateNotification() const {
    if (!initialized_) return std::nullopt;
    return GameNotification{};
}

const PendingNotification& LocalNotificationsManager::ScheduleNotification(GameNotification n) {
    if (!initialized_) {
        engine().log().warning("notifications: \"" + n.title + "\" not scheduled: the manager is not initialised");
        // The refused notification is kept in a slot of its own, so the returned reference has
        // something to refer to; the next refusal overwrites it. It is not in pending_, so
        // SetReschedule has no effect on it.
        unscheduled_ = {std::move(n), false};
        return unscheduled_;
    }
    if (!n.id) {
        // Pending ids 3 and 7 give 8; an empty list gives 1. Only pending entries count, so an id
        // can be given again once its entry has been delivered or cancelled.
        int highest = 0;
        for (const PendingNotification& p : pending_) highest = std::max(highest, idOf(p));
        n.id = highest + 1;
    }
    // Scheduling under an id already pending replaces that entry.
    std::erase_if(pending_, [&](const PendingNotification& p) { return idOf(p) == *n.id; });
    // An unknown channel is no reason to refuse: the entry is still scheduled, and without its
    // channel at delivery it is shown without high importance.
    if (channel(n.group) == nullptr) engine().log().warning("notifications: \"" + n.title + "\" is on the unknown channel \"" + n.group + "\"");
    pending_.push_back({std::move(n), false});
    save();
    // pending_ is a list, so this reference holds until the entry itself is removed, whatever is
    // added or erased around it.
    return pending_.back();
}

void LocalNotificationsManager::SetReschedule(const PendingNotification& entry, bool reschedule) {
    // Matched by address, not by id: the caller must pass the reference ScheduleNotification
    // returned, as a copy matches nothing.
    for (PendingNotification& p : pending_)
        if (&p == &entry) {
            p.reschedule = reschedule;
            save();
        }
}

void LocalNotificationsManager::CancelNotification(int id) {
    // An id that is not pending changes nothing and asks for no save.
    if (std::erase_if(pending_, [&](const PendingNotification& p) { return idOf(p) == id; }) > 0) save();
}

void LocalNotificationsManager::CancelAllNotifications() {
    pending_.clear();
    if (initialized_) save();
}

void LocalNotificationsManager::update() { DeliverDue(); }

void LocalNotificationsManager::DeliverDue() {
    if (!initialized_ || pending_.empty()) return;
    const TimePoint now = wallClock(engine()).now();
    // Gathered first so that entries go out by time and not in list order. Erasing from a list
    // leaves the other iterators valid, which the loop below relies on.
    std::vector<std::list<PendingNotification>::iterator> due;
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->notification.deliveryTime <= now) due.push_back(it);
    if (due.empty()) return;
    std::stable_sort(due.begin(), due.end(), [](auto a, auto b) { return a->notification.deliveryTime < b->notification.deliveryTime; });
    // Without a desktop notifier an entry is still logged, recorded as not shown, and then moved
    // on or removed.
    DesktopNotifier* desktop = engine().service<DesktopNotifier>();
    for (auto it : due) {
        const GameNotification& n = it->notification;
        if (desktop != nullptr) {
            const NotificationChannel* c = channel(n.group);
            desktop->show({n.title, n.body, iconFile(n.largeIcon.empty() ? n.smallIcon : n.largeIcon),
                           c != nullptr && c->importance == ChannelImportance::High});
        }
        engine().log().info("notification " + std::to_string(idOf(*it)) + " delivered: " + n.title);
        record({*it, now, desktop != nullptr, false});
        // This comes last because n refers into the entry. A daily entry several days late is
        // delivered once, not once for each day.
        if (it->reschedule) moveOnPast(*it, now);
        else pending_.erase(it);
    }
    save();
}

void LocalNotificationsManager::Flush() {
    // file_ is empty before Initialize and when there is no data directory; nothing is written
    // then.
    if (!dirty_ || file_.empty()) return;
    dirty_ = false;
    NotificationSchedule s{channels_, pending_};
    std::string error;
    if (!s.save(file_, &error)) engine().log().error("notifications: the schedule is not saved: " + error);
}

void LocalNotificationsManager::record(DeliveredNotification d) {
    delivered_.push_back(std::move(d));
    // The oldest records are at the front and go first.
    if (delivered_.size() > kRecordLength) delivered_.erase(delivered_.begin(), delivered_.end() - kRecordLength);
}

// The pointer leads into channels_, so it holds only until the next Initialize; null means an
// unknown id.
const NotificationChannel* LocalNotificationsManager::channel(const std::string& id) const {
    for (const NotificationChannel& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

nlohmann::json LocalNotificationsManager::dump() const {
    nlohmann::json channels = nlohmann::json::array(), pending = nlohmann::json::array(), delivered = nlohmann::json::array();
    for (const NotificationChannel& c : channels_) channels.push_back(toJson(c));
    for (const PendingNotification& p : pending_) pending.push_back(toJson(p));
    for (const DeliveredNotification& d : delivered_) {
        nlohmann::json j = toJson(d.entry);
        j["deliveredAt"] = utcText(d.deliveredAt);
        j["shown"] = d.shown;
        j["missed"] = d.missed;
        delivered.push_back(std::move(j));
    }
    return {{"initialized", initialized_},
            {"file", file_},
            {"now", utcText(wallClock(engine()).now())},
            {"channels", std::move(channels)},
            {"pending", std::move(pending)},
            {"delivered", std::move(delivered)}};
}

}  // namespace tw::notifications
