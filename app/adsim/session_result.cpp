/*
 * Turns a session's figures into JSON and back, so that one process can write them and another
 * read them. The two toJson functions nest: the session's one calls the counts' one for each
 * format and files the result under the format's name. sessionResultFromJson looks the same keys
 * up again, so a key renamed or added on one side must change on the other as well.
 */
#include "app/adsim/session_result.hpp"

#include <stdexcept>

namespace tw::adsim {

std::string_view formatName(Format f) {
    switch (f) {
        case Format::Banner: return "banner";
        case Format::Interstitial: return "interstitial";
        case Format::Rewarded: return "rewarded";
        case Format::AppOpen: return "app-open";
    }
    // Reached only by a value outside the enumerators above; a name still comes back, so each path
    // returns.
    return "banner";
}

nlohmann::json toJson(const FormatCounts& c) {
    return {{"requests", c.requests}, {"sent", c.sent},       {"refusals", c.refusals},          {"loads", c.loads},
            {"fills", c.fills},       {"shows", c.shows},     {"revenue", c.revenue},            {"secondsOnScreen", c.secondsOnScreen}};
}

nlohmann::json toJson(const SessionResult& r) {
    nlohmann::json formats = nlohmann::json::object();
    for (Format f : kAllFormats) formats[std::string(formatName(f))] = toJson(r.at(f));
    // An unset adStartUpAt is written as null, not left out: the reader fetches it with at(),
    // which throws on a missing key.
    return {{"index", r.index},
            {"seed", r.seed},
            {"playSeconds", r.playSeconds},
            {"sessionSeconds", r.sessionSeconds},
            {"levelsStarted", r.levelsStarted},
            {"levelsCompleted", r.levelsCompleted},
            {"levelsFailed", r.levelsFailed},
            {"adStartUpAt", r.adStartUpAt ? nlohmann::json(*r.adStartUpAt) : nlohmann::json()},
            {"adStartUpWait", r.adStartUpWait},
            {"formats", std::move(formats)}};
}

SessionResult sessionResultFromJson(const nlohmann::json& j) {
    try {
        SessionResult r;
        r.index = j.at("index").get<int>();
        r.seed = j.at("seed").get<std::uint64_t>();
        r.playSeconds = j.at("playSeconds").get<double>();
        r.sessionSeconds = j.at("sessionSeconds").get<double>();
        r.levelsStarted = j.at("levelsStarted").get<int>();
        r.levelsCompleted = j.at("levelsCompleted").get<int>();
        r.levelsFailed = j.at("levelsFailed").get<int>();
        if (!j.at("adStartUpAt").is_null()) r.adStartUpAt = j.at("adStartUpAt").get<double>();
        r.adStartUpWait = j.at("adStartUpWait").get<std::string>();
        for (Format f : kAllFormats) {
            const nlohmann::json& c = j.at("formats").at(std::string(formatName(f)));
            // A reference into r.formats, so the assignments below fill the result itself.
            FormatCounts& out = r.at(f);
            out.requests = c.at("requests").get<std::uint64_t>();
            out.sent = c.at("sent").get<std::uint64_t>();
            out.refusals = c.at("refusals").get<std::map<std::string, std::uint64_t>>();
            out.loads = c.at("loads").get<std::uint64_t>();
            out.fills = c.at("fills").get<std::uint64_t>();
            out.shows = c.at("shows").get<std::uint64_t>();
            out.revenue = c.at("revenue").get<double>();
            out.secondsOnScreen = c.at("secondsOnScreen").get<double>();
        }
        return r;
    } catch (const nlohmann::json::exception& e) {
        // A missing key and a value of the wrong type both arrive here as the library's exception;
        // callers need to know only std::runtime_error.
        throw std::runtime_error(std::string("not a session result: ") + e.what());
    }
}

}  // namespace tw::adsim
