/*
 * Loads the event lines of a folder back into memory for inspection. readRecordedEvents goes
 * through the files in name order and passes each line to parseLine, which either fills an event
 * or gives a reason that ends up in the problems list. One bad line or file therefore never stops
 * the rest from being read. The events of all files are merged by time stamp at the end.
 */
#include "kits/eventlog/recorded_events.hpp"

#include <algorithm>
#include <fstream>

namespace {

/// The event on `text`, or false with `why` set.
bool parseLine(const std::string& text, RecordedEvent& out, std::string& why) {
    // With exceptions switched off, malformed text such as a half-written last line yields a
    // discarded value instead of throwing.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (const char* key : {"time", "service", "name"}) {
        if (!j.contains(key) || !j[key].is_string()) {
            why = std::string("no text \"") + key + "\"";
            return false;
        }
    }
    out.time = j["time"].get<std::string>();
    out.service = j["service"].get<std::string>();
    out.name = j["name"].get<std::string>();
    // Missing or non-object parameters become an empty object, so callers can rely on getting one.
    out.parameters = j.contains("parameters") && j["parameters"].is_object() ? j["parameters"] : nlohmann::ordered_json::object();
    return true;
}

}  // namespace

RecordedEvents readRecordedEvents(const std::filesystem::path& folder) {
    RecordedEvents out;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return out;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".jsonl") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the order of problems and of events with equal
    // times repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            out.problems.push_back(file.string() + ": cannot be read");
            continue;
        }
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            // Blank lines are skipped but still counted, so reported line numbers match the file.
            if (text.empty()) continue;
            RecordedEvent e;
            std::string why;
            if (parseLine(text, e, why)) out.events.push_back(std::move(e));
            else out.problems.push_back(file.string() + ":" + std::to_string(line) + ": " + why);
        }
    }
    // Stable, so events with the same time stamp keep their order within a file.
    std::stable_sort(out.events.begin(), out.events.end(), [](const RecordedEvent& a, const RecordedEvent& b) { return a.time < b.time; });
    return out;
}
