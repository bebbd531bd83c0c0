#pragma once
// The preferences keys of advertising (the rewarded-video coin store), by the names under which
// they are stored. The texts are the saved data of every install: never change one.
#include <string>

struct AdKeys {
    /// Prefix of the offers' counts: "GetWatchVideo" followed by the offer number in decimal.
    static constexpr const char* GetWatchVideo = "GetWatchVideo";

    /// int, default 0: videos watched towards offer `offer` since it last paid.
    static std::string getWatchVideo(int offer) { return GetWatchVideo + std::to_string(offer); }
};
