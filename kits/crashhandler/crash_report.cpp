/*
 * Turns the crash report files in a folder into CrashReport values and moves handled ones into a
 * sent/ subfolder. pendingCrashReports picks files by name, has readCrashReport parse each and
 * sorts the results by time. The caller then hands a report to markCrashReportSent, which finds
 * the file through the path stored in it. The folder is the only state: a report stays pending
 * until its file is moved.
 */
#include "kits/crashhandler/crash_report.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "kits/crashhandler/crash_handler.hpp"

namespace {

constexpr std::size_t kKeptSent = 20;

/// "#3 0x... _ZN3Foo3barEv+0x1c" with the name demangled.
std::string readableFrame(const std::string& line) {
    // The name starts after the second space and ends at the last plus sign. In "#3 0x1f
    // _ZN3Foo3barEv+0x1c" nameAt is 7 and plus is 21, so 13 characters are demangled and the
    // result is "#3 0x1f Foo::bar()+0x1c". A line without these parts, or with a name that does
    // not demangle, comes back unchanged.
    const std::size_t nameAt = line.find(' ', line.find(' ') + 1);
    if (nameAt == std::string::npos) return line;
    const std::size_t plus = line.rfind('+');
    if (plus == std::string::npos || plus < nameAt) return line;
    const std::string mangled = line.substr(nameAt + 1, plus - nameAt - 1);
    int status = -1;
    char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (readable == nullptr) return line;
    std::string out = line.substr(0, nameAt + 1) + readable + line.substr(plus);
    // __cxa_demangle allocates the text with malloc, so it must be released with free.
    std::free(readable);
    return out;
}

bool isReport(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    // The extension test keeps out reports still under their temporary .tmp name.
    return name.rfind(CrashHandler::kReportPrefix, 0) == 0 && p.extension() == CrashHandler::kReportExtension;
}

}  // namespace

bool readCrashReport(const std::filesystem::path& file, CrashReport& out) {
    std::ifstream in(file);
    if (!in) return false;
    out = CrashReport{};
    out.file = file;
    std::string line;
    bool inBacktrace = false;
    auto field = [&line](const char* key, std::string& value) {
        const std::string prefix = std::string(key) + ": ";
        if (line.rfind(prefix, 0) != 0) return false;
        value = line.substr(prefix.size());
        return true;
    };
    while (std::getline(in, line)) {
        std::string value;
        // A report cut short never reaches this line, so it is still returned, with complete left
        // false.
        if (line == "end") {
            out.complete = true;
            break;
        }
        if (inBacktrace) out.frames.push_back(readableFrame(line));
        else if (line == "backtrace:") inBacktrace = true;
        else if (field("version", value)) out.version = value;
        else if (field("reason", value)) out.reason = value;
        else if (field("time", value)) out.time = std::strtoll(value.c_str(), nullptr, 10);
        else if (field("pid", value)) out.pid = std::strtoll(value.c_str(), nullptr, 10);
    }
    // A file without a reason does not count as a report, whatever else was parsed from it.
    return !out.reason.empty();
}

std::vector<CrashReport> pendingCrashReports(const std::filesystem::path& folder) {
    std::vector<CrashReport> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || !isReport(entry.path())) continue;
        CrashReport report;
        if (readCrashReport(entry.path(), report)) out.push_back(std::move(report));
    }
    std::sort(out.begin(), out.end(), [](const CrashReport& a, const CrashReport& b) {
        return a.time != b.time ? a.time < b.time : a.file < b.file;
    });
    return out;
}

std::string markCrashReportSent(const CrashReport& report) {
    const std::filesystem::path sent = report.file.parent_path() / "sent";
    std::error_code ec;
    std::filesystem::create_directories(sent, ec);
    std::filesystem::rename(report.file, sent / report.file.filename(), ec);
    if (ec) return "cannot move " + report.file.string() + " to " + sent.string() + ": " + ec.message();
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(sent, ec))
        if (entry.is_regular_file() && isReport(entry.path())) kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());  // by name: by time, then pid
    // With 22 reports the two oldest go. The entry leaves the list even when the removal fails, so
    // the loop ends.
    while (kept.size() > kKeptSent) {
        std::filesystem::remove(kept.front(), ec);
        kept.erase(kept.begin());
    }
    return {};
}
