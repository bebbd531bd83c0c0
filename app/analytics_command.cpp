/*
 * Prints the analytics events recorded in a data directory. runAnalyticsCommand reads them all,
 * narrows them by service and name, keeps the last few if asked, and passes pointers to the rest
 * on. They end up either as one table with a row per event or as three summaries: levels,
 * milestones and ad impressions. Each summary first gathers its counts in sorted maps, which also
 * sets the order of its rows, and printTable lines up the columns. Without a data directory the
 * exit code is 2, otherwise 0, even when nothing matches.
 */
#include "app/analytics_command.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "kits/eventlog/recorded_events.hpp"

namespace tw {

namespace {

std::string lower(std::string s) {
    // tolower needs a value in the range of unsigned char; a plain char can be negative.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// Prints `rows` (the first one the heading) in columns; the last column is not padded.
void printTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
            widths[i] = std::max(widths[i], row[i].size());
        }
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            out << row[i];
            // Fills up to the widest cell plus two spaces: in a column 5 wide, "12" is followed by
            // 3 + 2 = 5.
            if (i + 1 < row.size()) out << std::string(widths[i] - row[i].size() + 2, ' ');
        }
        out << "\n";
    }
}

struct LevelCounts {
    long starts = 0, completes = 0, fails = 0;
};

/// The level number of a GameAnalytics progression event ("LevelNo4" in its parts), or -1.
int levelOf(const RecordedEvent& e) {
    // The first usable part wins, tried from the third down to the first; a part that does not fit
    // is passed over, not treated as an error.
    for (const char* key : {"progression03", "progression02", "progression01"}) {
        if (!e.parameters.contains(key) || !e.parameters[key].is_string()) continue;
        const std::string part = e.parameters[key].get<std::string>();
        if (part.rfind("LevelNo", 0) != 0 || part.size() == 7) continue;
        const std::string digits = part.substr(7);
        // Six digits at most keep std::stoi below from overflowing. "LevelNo4" gives 4,
        // "LevelNo4b" is skipped.
        if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }) || digits.size() > 6) continue;
        return std::stoi(digits);
    }
    return -1;
}

void printSummary(std::ostream& out, const std::vector<const RecordedEvent*>& events) {
    std::map<int, LevelCounts> levels;
    for (const RecordedEvent* e : events) {
        if (e->service != "GameAnalytics" || !e->parameters.contains("status")) continue;
        const int level = levelOf(*e);
        if (level < 0) continue;
        const std::string status = e->parameters["status"].is_string() ? e->parameters["status"].get<std::string>() : "";
        // Creates the row, so a level whose events carry some other status still appears, with
        // zeros.
        LevelCounts& c = levels[level];
        if (status == "Start") ++c.starts;
        else if (status == "Complete") ++c.completes;
        else if (status == "Fail") ++c.fails;
    }
    if (levels.empty()) {
        out << "no level events recorded\n";
        return;
    }
    std::vector<std::vector<std::string>> rows = {{"LEVEL", "STARTS", "COMPLETES", "FAILS", "COMPLETION"}};
    for (const auto& [level, c] : levels) {
        std::string rate = "-";
        // No starts leaves the dash and avoids dividing by zero; 3 completes of 4 starts give
        // 75.0%. The rate can pass 100% when the tail option has cut off start events.
        if (c.starts > 0) {
            std::ostringstream r;
            r << std::fixed << std::setprecision(1) << 100.0 * static_cast<double>(c.completes) / static_cast<double>(c.starts) << "%";
            rate = r.str();
        }
        rows.push_back({std::to_string(level), std::to_string(c.starts), std::to_string(c.completes), std::to_string(c.fails), rate});
    }
    printTable(out, rows);
}

/// A whole number of at most six digits at `text` [from, to), or -1.
int number(const std::string& text, std::size_t from, std::size_t to) {
    // Also turns down an empty range, and the digit limit keeps std::stoi in range.
    if (from >= to || to - from > 6) return -1;
    for (std::size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    return std::stoi(text.substr(from, to - from));
}

/// The milestone events' names, each counted once whichever services recorded it and however
/// often: sessions by number with the minutes they reached ("Session_3_Minutes_5"), and the
/// play-time minutes reached ("PlayTime_Minutes_30").
void printMilestones(std::ostream& out, const std::vector<const RecordedEvent*>& events) {
    static const std::string session = "Session_", minutes = "_Minutes_", playTime = "PlayTime_Minutes_";
    std::map<int, std::set<int>> sessions;  // session -> minutes reached
    std::set<int> played;
    for (const RecordedEvent* e : events) {
        const std::string& n = e->name;
        if (n.rfind(playTime, 0) == 0) {
            if (const int m = number(n, playTime.size(), n.size()); m >= 0) played.insert(m);
        } else if (n.rfind(session, 0) == 0) {
            // In "Session_3_Minutes_5" the search starts at 8 and finds 9, so the session is the
            // text from 8 to 9 and the minutes start at 9 + 9 = 18.
            const std::size_t middle = n.find(minutes, session.size());
            if (middle == std::string::npos) continue;
            const int s = number(n, session.size(), middle), m = number(n, middle + minutes.size(), n.size());
            // A set, so the same milestone from two services counts once.
            if (s >= 0 && m >= 0) sessions[s].insert(m);
        }
    }
    if (sessions.empty() && played.empty()) {
        out << "no session or play-time milestones recorded\n";
        return;
    }
    if (!sessions.empty()) {
        out << sessions.size() << (sessions.size() == 1 ? " session" : " sessions") << " reached a milestone (numbers " << sessions.begin()->first
            << " to " << sessions.rbegin()->first << ")\n";
        std::map<int, long> reached;  // minutes -> sessions that reached them
        // A session that reached 5 and 10 minutes counts in both rows.
        for (const auto& [number, minutesReached] : sessions)
            for (int m : minutesReached) ++reached[m];
        std::vector<std::vector<std::string>> rows = {{"SESSION MINUTES", "SESSIONS"}};
        for (const auto& [m, count] : reached) rows.push_back({std::to_string(m), std::to_string(count)});
        printTable(out, rows);
    }
    if (!played.empty()) {
        out << "play time reached:";
        for (int m : played) out << " " << m << (m == *played.rbegin() ? "" : ",");
        out << " minutes\n";
    }
}

/// A parameter's number, whether written as a number or as decimal text ("4000", "0.0025").
std::optional<double> numberOf(const nlohmann::ordered_json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    double number = 0;
    // from_chars ignores the locale, so the decimal point is read the same everywhere.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "12abc" and an empty string give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

/// The "ad_impression" reports per service and ad platform: how many, and the revenue they
/// carry in dollars. AdMob's GameAnalytics and ByteBrew reports carry micro-units; its Firebase
/// reports (no platform parameter) carry the ad unit's running total, one report per cent or more.
void printAdImpressions(std::ostream& out, const std::vector<const RecordedEvent*>& events) {
    struct Impressions {
        long count = 0;
        double dollars = 0;
        bool revenueKnown = true;
    };
    std::map<std::pair<std::string, std::string>, Impressions> table;  // (service, platform)
    for (const RecordedEvent* e : events) {
        if (e->name != "ad_impression") continue;
        std::string platform = e->parameters.contains("ad_platform") && e->parameters["ad_platform"].is_string()
                                   ? lower(e->parameters["ad_platform"].get<std::string>())
                                   : (e->service == "Firebase" ? "admob" : "-");
        if (platform == "applovin") platform = "max";
        Impressions& row = table[{e->service, platform}];
        ++row.count;
        const std::optional<double> value = e->parameters.contains("value") ? numberOf(e->parameters["value"]) : std::nullopt;
        // The report still counts, but one without a usable value or platform makes the revenue of
        // its whole row unknown, since a partial sum would pass for a total.
        if (!value || platform == "-") {
            row.revenueKnown = false;
            continue;
        }
        // A GameAnalytics value of 4000 from admob is 0.004 dollars; from Firebase, 0.004 is taken
        // as it stands.
        const bool micros = platform == "admob" && e->service != "Firebase";
        row.dollars += micros ? *value / 1e6 : *value;
    }
    if (table.empty()) {
        out << "no ad impressions recorded\n";
        return;
    }
    std::vector<std::vector<std::string>> rows = {{"AD IMPRESSIONS", "PLATFORM", "REPORTS", "REVENUE (USD)"}};
    for (const auto& [key, row] : table) {
        std::ostringstream revenue;
        revenue << std::fixed << std::setprecision(6) << row.dollars;
        rows.push_back({key.first, key.second, std::to_string(row.count), row.revenueKnown ? revenue.str() : "-"});
    }
    printTable(out, rows);
}

}  // namespace

int runAnalyticsCommand(const AnalyticsCommandOptions& o, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // The error_code form reports a failure as false instead of throwing.
    if (!std::filesystem::is_directory(o.dataDir, ec)) {
        err << "tidewater analytics: no data directory " << o.dataDir << "\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(o.dataDir) / "analytics";
    const RecordedEvents recorded = readRecordedEvents(folder);
    // Problems go to the error stream and do not stop the command, so the output holds just the
    // events.
    for (const std::string& p : recorded.problems) err << "tidewater analytics: skipped " << p << "\n";

    // Pointers into recorded.events, which must stay unchanged as long as they are used.
    std::vector<const RecordedEvent*> events;
    const std::string wanted = lower(o.service);
    // The service matches in any case, the name only exactly; an empty filter lets all through.
    for (const RecordedEvent& e : recorded.events)
        if ((wanted.empty() || lower(e.service) == wanted) && (o.name.empty() || e.name == o.name)) events.push_back(&e);
    // Applied after the filters: with 8 matches and a tail of 5, the first 3 go.
    if (o.tail && static_cast<long>(events.size()) > *o.tail) events.erase(events.begin(), events.end() - *o.tail);

    // The summaries see the filtered events too, so a service filter can leave some of them empty.
    if (o.summary) {
        printSummary(out, events);
        out << "\n";
        printMilestones(out, events);
        out << "\n";
        printAdImpressions(out, events);
        return 0;
    }
    if (events.empty()) {
        out << "no analytics events recorded in " << folder.string() << (wanted.empty() ? "" : " for " + o.service)
            << (o.name.empty() ? "" : " named " + o.name) << "\n";
        return 0;
    }
    std::vector<std::vector<std::string>> rows = {{"TIME", "SERVICE", "NAME", "PARAMETERS"}};
    // dump() without an indent keeps the parameters on one line, so a row stays a row.
    for (const RecordedEvent* e : events) rows.push_back({e->time, e->service, e->name, e->parameters.dump()});
    printTable(out, rows);
    return 0;
}

}  // namespace tw
