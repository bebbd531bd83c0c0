/*
 * Prints the pending notifications of a data directory as one line each, soonest first.
 * listNotifications loads the schedule file, sorts pointers into it by delivery time, and builds
 * each line from two helpers that word the time left and line up the columns. A single clock
 * reading serves the whole list, so the time left in each row counts from the "now" of the
 * heading.
 */
#include "app/notifications_command.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/platform/wall_clock.hpp"
#include "kits/notifications/notification_schedule.hpp"

namespace tw {

namespace {

/// "in 11 h 59 min", "in 6 d 22 h", "overdue by 5 min".
std::string fromNow(std::chrono::system_clock::duration left) {
    using namespace std::chrono;
    const bool overdue = left < system_clock::duration::zero();
    // The sign is kept in overdue, so the split works on a positive count. Whole seconds are cut
    // towards zero, and only the two largest units are shown: 600000 s is 6 d with 81600 s over,
    // giving "in 6 d 22 h" and dropping the last 40 min.
    const long long s = std::abs(duration_cast<seconds>(left).count());
    const long long d = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60;
    std::string text;
    if (d > 0) text = std::to_string(d) + " d " + std::to_string(h) + " h";
    else if (h > 0) text = std::to_string(h) + " h " + std::to_string(m) + " min";
    else if (m > 0) text = std::to_string(m) + " min";
    else text = std::to_string(s) + " s";
    return (overdue ? "overdue by " : "in ") + text;
}

std::string padded(std::string text, std::size_t width) {
    // The width counts bytes, and a longer text is kept whole, which pushes the rest of its row to
    // the right.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

int listNotifications(const std::string& dataDir, const WallClock& clock, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = std::filesystem::path(dataDir) / notifications::kScheduleFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        out << "No notifications pending: the game has scheduled none in " << dataDir << "\n";
        return 0;
    }
    std::string problem;
    const notifications::NotificationSchedule schedule = notifications::NotificationSchedule::load(file, &problem, false);
    // A problem ends the command only when nothing was loaded. If some notifications survive, the
    // message goes to err, the list still prints and the result is 0.
    if (!problem.empty()) {
        err << "tidewater notifications: " << problem << "\n";
        if (schedule.pending.empty()) return 1;
    }
    if (schedule.pending.empty()) {
        out << "No notifications pending (" << file.string() << ")\n";
        return 0;
    }
    // These pointers lead into schedule.pending, which is const and outlives them. The stable sort
    // keeps notifications due at the same time in schedule order.
    std::vector<const notifications::PendingNotification*> soonest;
    for (const auto& p : schedule.pending) soonest.push_back(&p);
    std::stable_sort(soonest.begin(), soonest.end(),
                     [](const auto* a, const auto* b) { return a->notification.deliveryTime < b->notification.deliveryTime; });
    const auto now = clock.now();
    const std::size_t count = soonest.size();
    out << count << (count == 1 ? " notification" : " notifications") << " pending in " << file.string() << " (local time; now "
        << localText(clock, now) << "):\n";
    for (const auto* p : soonest) {
        const notifications::GameNotification& n = p->notification;
        // The group id stands in for the name when no channel has that id.
        std::string channel = n.group;
        for (const auto& c : schedule.channels)
            if (c.id == n.group) channel = c.name;
        out << "  " << localText(clock, n.deliveryTime) << "  " << padded(fromNow(n.deliveryTime - now), 18) << padded(channel, 12)
            << padded("id " + std::to_string(notifications::idOf(*p)), 8) << n.title << " - " << n.body << (p->reschedule ? "  (every day)" : "")
            << "\n";
    }
    return 0;
}

}  // namespace tw
