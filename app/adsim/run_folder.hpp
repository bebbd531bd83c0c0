#pragma once
// The folder of one simulator run, in the system's temporary folder: the studio server's files
// with the ad-flags file under test in place of the shipped one (studio/), and a folder per
// session (session-N/) with its session.json, its deployment configuration game.toml and an
// empty data directory. The configuration is the base one (--config, or the content folder's)
// with the embedded studio server serving studio/, the network kept to this machine and both
// sandbox ad networks seeded from the session's seed.
#include <filesystem>
#include <string>
#include <vector>

#include "app/adsim/session_runner.hpp"

namespace tw::adsim {

class RunFolder {
public:
    /// Makes a new, empty run folder; throws std::runtime_error when it cannot.
    RunFolder();
    /// Removes the folder unless `keep` was called.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Leaves the folder on disk at the end (to look into a failed session).
    void keep() { keep_ = true; }

    /// Copies the studio folder `studioRoot` (when there is one) and puts `flagsText` in it as
    /// the ad-flags file the sessions download. Throws std::runtime_error on a file error.
    void prepareStudio(const std::filesystem::path& studioRoot, const std::string& flagsText);
    /// Makes the folder of session `plan` with its configuration built on the TOML file
    /// `baseConfig` (none: the built-in defaults); returns the folder. Throws
    /// std::runtime_error on a file or configuration error.
    std::filesystem::path prepareSession(const SessionPlan& plan, const std::filesystem::path& baseConfig) const;

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

/// The name under which the sessions' studio server serves the ad-flags file.
inline constexpr const char* kFlagsUrl = "{studio}/adflags/ShowAdsFlags.json?t=";

/// The session configuration: `baseText` (TOML) with the studio root, the ad-flags address,
/// loopback-only networking and the two sandbox seeds set. Throws std::runtime_error when
/// `baseText` is not TOML.
std::string sessionConfig(const std::string& baseText, const std::filesystem::path& studioRoot, const PartSeeds& seeds);

}  // namespace tw::adsim
