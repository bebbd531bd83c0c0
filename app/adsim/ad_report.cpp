/*
 * Folds the sessions' results into one report and renders it as a text table or JSON. `aggregate`
 * does all the summing and then derives the rates from the totals, so a long session weighs more
 * than a short one. The two writers read the finished report without changing it; the table only
 * adds up the shows for its last row. Figures that may not exist, such as the fill rate without
 * loads, stay empty optionals until a writer chooses how to show them.
 */
#include "app/adsim/ad_report.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace tw::adsim {
namespace {

// A zero `whole` gives 0 rather than infinity or NaN, so a run without play time still prints
// plain figures.
double ratio(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

void add(FormatCounts& into, const FormatCounts& c) {
    into.requests += c.requests;
    into.sent += c.sent;
    // Indexing creates a reason not met before with a count of zero, so the sessions need not
    // share the same reasons.
    for (const auto& [reason, n] : c.refusals) into.refusals[reason] += n;
    into.loads += c.loads;
    into.fills += c.fills;
    into.shows += c.shows;
    into.revenue += c.revenue;
    into.secondsOnScreen += c.secondsOnScreen;
}

/// printf-style formatting into a string (the report's numbers have fixed decimals, so the same
/// figures always print alike).
template <class... Args>
std::string format(const char* pattern, Args... args) {
    // `snprintf` cuts output at 255 characters, so texts of unknown length belong on the stream,
    // not in a pattern. The arguments must match the pattern's types exactly, which is why the
    // counts below are cast for `%llu`.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Takes a share, not a percentage: 0.256 prints as "25.6%".
std::string percent(double share) { return format("%.1f%%", share * 100.0); }

}  // namespace

AdReport aggregate(std::vector<SessionResult> sessions, const std::string& flagsFile, std::uint64_t seed, double minutesPerSession) {
    // Floating-point sums depend on the order of adding, and parallel sessions end in varying
    // order. Sorting by index first keeps the totals identical from run to run; the vector is a
    // copy, so the caller's order stays as it was.
    std::sort(sessions.begin(), sessions.end(), [](const SessionResult& a, const SessionResult& b) { return a.index < b.index; });
    AdReport r;
    r.flagsFile = flagsFile;
    r.seed = seed;
    r.minutesPerSession = minutesPerSession;
    r.sessions = static_cast<int>(sessions.size());
    double startUpSum = 0;
    for (const SessionResult& s : sessions) {
        r.playSeconds += s.playSeconds;
        r.sessionSeconds += s.sessionSeconds;
        r.levelsStarted += s.levelsStarted;
        r.levelsCompleted += s.levelsCompleted;
        r.levelsFailed += s.levelsFailed;
        if (s.adStartUpAt) {
            ++r.sessionsWithAdStartUp;
            startUpSum += *s.adStartUpAt;
        } else {
            // Each session counts either towards the mean start-up time or under one wait reason,
            // so the waits and `sessionsWithAdStartUp` together add up to `sessions`.
            ++r.adStartUpWaits[s.adStartUpWait.empty() ? "never asked" : s.adStartUpWait];
        }
        for (Format f : kAllFormats) add(r.formats[static_cast<std::size_t>(f)].total, s.at(f));
    }
    if (r.sessionsWithAdStartUp > 0) r.meanAdStartUpAt = startUpSum / r.sessionsWithAdStartUp;
    const double playMinutes = r.playSeconds / 60.0;
    for (Format f : kAllFormats) {
        FormatReport& fr = r.formats[static_cast<std::size_t>(f)];
        // Left unset without loads, which keeps "nothing was loaded" apart from a true rate of 0.
        // The table shows "-" for it and the JSON null.
        if (fr.total.loads > 0) fr.fillRate = static_cast<double>(fr.total.fills) / static_cast<double>(fr.total.loads);
        // Measured against play time, while the time share below uses the whole session: 30 shows
        // in 600 seconds of play are 3 per minute.
        fr.showsPerMinute = ratio(static_cast<double>(fr.total.shows), playMinutes);
        fr.timeShare = ratio(fr.total.secondsOnScreen, r.sessionSeconds);
        r.revenue += fr.total.revenue;
        // Banner time stays out of this sum but its revenue is in the total above, so the "all"
        // row covers different formats in its two last columns.
        if (f != Format::Banner) r.fullScreenTimeShare += fr.timeShare;
    }
    return r;
}

void writeTable(const AdReport& r, std::ostream& out) {
    out << "tidewater adsim: " << r.sessions << " session" << (r.sessions == 1 ? "" : "s") << " of "
        << format("%g", r.minutesPerSession) << " min (seed " << r.seed << "), ad flags " << r.flagsFile << "\n";
    out << "play " << format("%.1f", r.playSeconds / 60.0) << " min in " << format("%.1f", r.sessionSeconds / 60.0)
        << " min of sessions; levels " << r.levelsStarted << " started, " << r.levelsCompleted << " completed, " << r.levelsFailed << " failed\n";
    out << "ad start-up in " << r.sessionsWithAdStartUp << " of " << r.sessions << " sessions";
    if (r.meanAdStartUpAt) out << ", after " << format("%.1f", *r.meanAdStartUpAt) << " s of play on average";
    out << "\n";
    for (const auto& [wait, n] : r.adStartUpWaits) out << "  never started in " << n << ": waiting, " << wait << "\n";
    out << "\n";

    out << format("%-13s %9s %9s %9s %9s %7s %9s %8s %11s %8s\n", "format", "requests", "sent", "loads", "fills", "fill", "shows",
                  "per min", "revenue $", "ad time");
    std::uint64_t shows = 0;
    for (Format f : kAllFormats) {
        const FormatReport& fr = r.at(f);
        const FormatCounts& c = fr.total;
        shows += c.shows;
        // The strings made by `formatName` and `percent` are temporaries; they live to the end of
        // this whole statement, so their `c_str()` pointers hold while `format` runs.
        out << format("%-13s %9llu %9llu %9llu %9llu %7s %9llu %8.2f %11.4f %8s\n", std::string(formatName(f)).c_str(),
                      static_cast<unsigned long long>(c.requests), static_cast<unsigned long long>(c.sent),
                      static_cast<unsigned long long>(c.loads), static_cast<unsigned long long>(c.fills),
                      fr.fillRate ? percent(*fr.fillRate).c_str() : "-", static_cast<unsigned long long>(c.shows), fr.showsPerMinute,
                      c.revenue, percent(fr.timeShare).c_str());
    }
    // The empty strings fill the columns that have no overall figure, so the widths must follow
    // those of the rows above.
    out << format("%-13s %9s %9s %9s %9s %7s %9llu %8.2f %11.4f %8s\n", "all", "", "", "", "", "", static_cast<unsigned long long>(shows),
                  ratio(static_cast<double>(shows), r.playSeconds / 60.0), r.revenue, percent(r.fullScreenTimeShare).c_str());
    out << "(ad time: share of the sessions' time with a banner shown, or with a full-screen ad up; \"all\" is the full-screen formats)\n";

    bool any = false;
    for (Format f : kAllFormats)
        for (const auto& [reason, n] : r.at(f).total.refusals) {
            // The heading waits for the first refusal, so a run without any prints no empty
            // section.
            if (!any) out << "\nnot sent, by reason:\n";
            any = true;
            out << format("  %-13s %9llu  ", std::string(formatName(f)).c_str(), static_cast<unsigned long long>(n)) << reason << "\n";
        }
}

nlohmann::json toJson(const AdReport& r) {
    nlohmann::json formats = nlohmann::json::object();
    for (Format f : kAllFormats) {
        const FormatReport& fr = r.at(f);
        nlohmann::json counts = toJson(fr.total);
        // A default-made json value is null, so the key is present even when there is no rate.
        counts["fillRate"] = fr.fillRate ? nlohmann::json(*fr.fillRate) : nlohmann::json();
        counts["showsPerMinute"] = fr.showsPerMinute;
        counts["timeShare"] = fr.timeShare;
        formats[std::string(formatName(f))] = std::move(counts);
    }
    return {{"flags", r.flagsFile},
            {"seed", r.seed},
            {"minutesPerSession", r.minutesPerSession},
            {"sessions", r.sessions},
            {"playSeconds", r.playSeconds},
            {"sessionSeconds", r.sessionSeconds},
            {"levels", {{"started", r.levelsStarted}, {"completed", r.levelsCompleted}, {"failed", r.levelsFailed}}},
            {"adStartUp",
             {{"sessions", r.sessionsWithAdStartUp},
              {"meanGameTime", r.meanAdStartUpAt ? nlohmann::json(*r.meanAdStartUpAt) : nlohmann::json()},
              {"neverStarted", r.adStartUpWaits}}},
            {"formats", std::move(formats)},
            {"revenue", r.revenue},
            {"fullScreenTimeShare", r.fullScreenTimeShare}};
}

}  // namespace tw::adsim
