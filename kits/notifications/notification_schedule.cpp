/*
 * Turns channels and pending notifications into JSON and back, and keeps them together in one
 * file. Writing runs from save through NotificationSchedule::toJson to the toJson overload of each
 * entry; load goes the other way through channelFromJson and pendingFromJson. Those two readers
 * throw on a missing key, a wrong type or an unknown name, and load catches that entry by entry,
 * so the others are kept. A key added to a reader with at therefore makes load leave out entries
 * written before it existed.
 */
#include "kits/notifications/notification_schedule.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/atomic_file.hpp"
#include "engine/platform/wall_clock.hpp"

namespace tw::notifications {

namespace {

// load takes only files with this number, so raising it makes existing files count as not a
// schedule unless load learns to convert them.
constexpr int kFormat = 1;

// These words are stored in the file and must match the lists in channelFromJson, or a channel
// written here is left out when it is read back.
const char* styleName(ChannelStyle s) { return s == ChannelStyle::Popup ? "Popup" : "Silent"; }
const char* importanceName(ChannelImportance i) {
    return i == ChannelImportance::Low ? "Low" : i == ChannelImportance::High ? "High" : "Default";
}
const char* visibilityName(LockScreenVisibility v) {
    return v == LockScreenVisibility::Private ? "Private" : v == LockScreenVisibility::Secret ? "Secret" : "Public";
}

template <class E>
E named(const nlohmann::json& j, const char* key, std::initializer_list<std::pair<const char*, E>> names) {
    const std::string text = j.at(key).get<std::string>();
    for (const auto& [name, value] : names)
        if (text == name) return value;
    throw std::invalid_argument(std::string("unknown ") + key + " \"" + text + "\"");
}

// Drops what is finer than a millisecond: 1.2345 s after the epoch becomes 1234, so a reloaded
// time can be slightly earlier than the one scheduled.
long long millisecondsOf(TimePoint t) { return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(); }

}  // namespace

nlohmann::json toJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"style", styleName(c.style)},
            {"showsBadge", c.showsBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern},
            {"importance", importanceName(c.importance)},
            {"lockScreenVisibility", visibilityName(c.lockScreenVisibility)}};
}

NotificationChannel channelFromJson(const nlohmann::json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    c.style = named<ChannelStyle>(j, "style", {{"Popup", ChannelStyle::Popup}, {"Silent", ChannelStyle::Silent}});
    c.showsBadge = j.at("showsBadge").get<bool>();
    c.enableLights = j.at("enableLights").get<bool>();
    c.enableVibration = j.at("enableVibration").get<bool>();
    c.vibrationPattern = j.at("vibrationPattern").get<std::vector<long>>();
    c.importance = named<ChannelImportance>(j, "importance",
                                            {{"Low", ChannelImportance::Low}, {"Default", ChannelImportance::Default}, {"High", ChannelImportance::High}});
    c.lockScreenVisibility = named<LockScreenVisibility>(
        j, "lockScreenVisibility", {{"Public", LockScreenVisibility::Public}, {"Private", LockScreenVisibility::Private}, {"Secret", LockScreenVisibility::Secret}});
    return c;
}

// The due text is not read back: pendingFromJson takes the time from dueUnixMs, so editing due
// alone changes nothing. An unset badge number is written as null, which keeps it apart from 0.
nlohmann::json toJson(const PendingNotification& p) {
    const GameNotification& n = p.notification;
    return {{"id", idOf(p)},
            {"title", n.title},
            {"body", n.body},
            {"group", n.group},
            {"due", utcText(n.deliveryTime)},
            {"dueUnixMs", millisecondsOf(n.deliveryTime)},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"badgeNumber", n.badgeNumber ? nlohmann::json(*n.badgeNumber) : nlohmann::json()},
            {"reschedule", p.reschedule}};
}

PendingNotification pendingFromJson(const nlohmann::json& j) {
    PendingNotification p;
    GameNotification& n = p.notification;
    n.id = j.at("id").get<int>();
    n.title = j.at("title").get<std::string>();
    n.body = j.at("body").get<std::string>();
    n.group = j.at("group").get<std::string>();
    n.deliveryTime = TimePoint(std::chrono::milliseconds(j.at("dueUnixMs").get<long long>()));
    n.smallIcon = j.at("smallIcon").get<std::string>();
    n.largeIcon = j.at("largeIcon").get<std::string>();
    if (!j.at("badgeNumber").is_null()) n.badgeNumber = j.at("badgeNumber").get<int>();
    p.reschedule = j.at("reschedule").get<bool>();
    return p;
}

nlohmann::json NotificationSchedule::toJson() const {
    // Made arrays up front because a default json is null: without entries, pending must still be
    // written as [], or load would refuse the file.
    nlohmann::json c = nlohmann::json::array(), p = nlohmann::json::array();
    // The namespace is spelled out because the member toJson hides the free functions of that name
    // here.
    for (const NotificationChannel& channel : channels) c.push_back(notifications::toJson(channel));
    for (const PendingNotification& entry : pending) p.push_back(notifications::toJson(entry));
    return {{"format", kFormat}, {"channels", std::move(c)}, {"pending", std::move(p)}};
}

NotificationSchedule NotificationSchedule::load(const std::filesystem::path& file, std::string* problem, bool setAsideBadFile) {
    NotificationSchedule s;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return s;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // handles together with a failed read.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: value throws on anything but an object, and [] on a const json needs
    // contains to have found the key first.
    if (!in || j.is_discarded() || !j.is_object() || j.value("format", 0) != kFormat || !j.contains("pending") || !j["pending"].is_array()) {
        const std::filesystem::path aside = file.string() + ".bad";
        // A failed rename only changes the wording of problem; the caller gets an empty schedule
        // either way.
        if (setAsideBadFile) std::filesystem::rename(file, aside, ec);
        if (problem)
            *problem = file.string() + " is not a notification schedule" +
                       (!setAsideBadFile ? std::string() : ec ? "; left as it is" : "; set aside as " + aside.string());
        return s;
    }
    std::vector<std::string> skipped;
    // A file without channels is still accepted, unlike one without pending.
    if (j.contains("channels") && j["channels"].is_array())
        for (const auto& c : j["channels"]) try {
                s.channels.push_back(channelFromJson(c));
            } catch (const std::exception& e) {
                skipped.push_back(std::string("a channel (") + e.what() + ")");
            }
    for (const auto& p : j["pending"]) try {
            s.pending.push_back(pendingFromJson(p));
        } catch (const std::exception& e) {
            skipped.push_back(std::string("a notification (") + e.what() + ")");
        }
    if (!skipped.empty() && problem) {
        *problem = file.string() + ": left out";
        // Two skipped entries read as "FILE: left out a channel (...); a notification (...)".
        for (std::size_t i = 0; i < skipped.size(); ++i) *problem += (i == 0 ? " " : "; ") + skipped[i];
    }
    return s;
}

bool NotificationSchedule::save(const std::filesystem::path& file, std::string* error) const {
    std::string problem = replaceFileContents(file, toJson().dump(2) + "\n");
    // Set on success too, to an empty string; load instead leaves problem untouched when nothing
    // went wrong.
    if (error) *error = problem;
    return problem.empty();
}

}  // namespace tw::notifications
