#pragma once
// `tidewater analytics`: the events the analytics stand-ins recorded in a data directory's
// analytics/ folder, as a table (time, service, name, parameters), or with --summary, per
// level, the starts, completions and fails reported to GameAnalytics and the completion rate,
// then the sessions that reached each session milestone and the play-time milestones reached,
// and the "ad_impression" reports per service and ad platform with the revenue they carry.
#include <iosfwd>
#include <optional>
#include <string>

namespace tw {

struct AnalyticsCommandOptions {
    std::string dataDir;        // the data directory (its analytics/ folder is read)
    std::string service;        // only this service (any letter case); empty: all
    std::string name;           // only events of this name ("ad_impression"); empty: all
    std::optional<long> tail;   // only the last N events (after the service filter)
    bool summary = false;       // the per-level and milestone summary instead of the table
};

/// Prints as above to `out`; lines that could not be read are named on `err`. Returns 0, or 2
/// when the data directory does not exist.
int runAnalyticsCommand(const AnalyticsCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tw
