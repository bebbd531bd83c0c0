#pragma once
// `tidewater notifications`: the notifications the game has scheduled and not yet delivered,
// read from the schedule in the data directory, soonest first, with their due times on the
// local clock, for a person to read.
#include <iosfwd>
#include <string>

namespace tw {

class WallClock;

/// Lists the pending notifications of the data directory `dataDir` on `out`, the times on
/// `clock`; 0, or 1 (the problem on `err`) when the schedule cannot be read.
int listNotifications(const std::string& dataDir, const WallClock& clock, std::ostream& out, std::ostream& err);

}  // namespace tw
