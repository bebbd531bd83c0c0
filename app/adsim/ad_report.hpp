#pragma once
// The simulator's report: the sessions' results added up per format, with the rates a studio
// reads (fill, ads per minute of play, the share of the session spent in ads), as a text table
// for people or JSON for tools. Sessions are added in index order, so the same results give the
// same report byte for byte.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/adsim/session_result.hpp"

namespace tw::adsim {

struct FormatReport {
    FormatCounts total;              // the sessions' counts added up
    std::optional<double> fillRate;  // fills / loads; none without loads
    double showsPerMinute = 0;       // shows per minute of play
    double timeShare = 0;            // seconds on screen / session seconds
};

struct AdReport {
    std::string flagsFile;       // as given
    std::uint64_t seed = 0;
    double minutesPerSession = 0;
    int sessions = 0;
    double playSeconds = 0;
    double sessionSeconds = 0;
    int levelsStarted = 0, levelsCompleted = 0, levelsFailed = 0;
    int sessionsWithAdStartUp = 0;
    std::optional<double> meanAdStartUpAt;  // game seconds, over the sessions where it ran
    std::map<std::string, int> adStartUpWaits;  // sessions where it never ran, by what it waited for
    std::array<FormatReport, kFormats> formats{};
    double revenue = 0;            // all formats, dollars
    double fullScreenTimeShare = 0;  // interstitial, rewarded and app-open together

    const FormatReport& at(Format f) const { return formats[static_cast<std::size_t>(f)]; }
};

/// Adds up `sessions` (in index order, whatever order they come in).
AdReport aggregate(std::vector<SessionResult> sessions, const std::string& flagsFile, std::uint64_t seed, double minutesPerSession);

/// The report as a text table.
void writeTable(const AdReport& report, std::ostream& out);
/// The report as JSON.
nlohmann::json toJson(const AdReport& report);

}  // namespace tw::adsim
