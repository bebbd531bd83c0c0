#pragma once
// Reading back what the analytics stand-ins wrote (see analytics_event_log.hpp): every
// *.jsonl file of an analytics/ folder, one event per line.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RecordedEvent {
    std::string time;                   // UTC time stamp as written
    std::string service;
    std::string name;
    nlohmann::ordered_json parameters;  // an object
};

struct RecordedEvents {
    std::vector<RecordedEvent> events;   // every readable line, oldest first (by time stamp)
    std::vector<std::string> problems;   // "file:line: what" for each line that is not an event
};

/// Reads every *.jsonl file in `folder`. A folder that does not exist holds no events.
RecordedEvents readRecordedEvents(const std::filesystem::path& folder);
