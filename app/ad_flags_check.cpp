/*
 * Prints the findings for an ad-flags file with a count by severity, and lists the files a content
 * folder ships. A file that cannot be opened is told apart through `readable`; both counts are
 * then zero, so look at `readable` first.
 */
#include "app/ad_flags_check.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "game/remote/ad_flags_file.hpp"

namespace tw {

AdFlagsCheck checkAdFlagsFile(const std::filesystem::path& file, std::string_view ownPackage, std::ostream& out) {
    AdFlagsCheck result;
    std::error_code ec;
    // A stream can open a folder on Linux and fail only on reading, which would pass for an empty
    // file.
    if (std::filesystem::is_directory(file, ec)) {
        out << file.string() << ": is a folder, not an ad-flags file\n";
        result.readable = false;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out << file.string() << ": cannot read the file: " << std::strerror(errno) << "\n";
        result.readable = false;
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    for (const AdFlagsProblem& p : checkAdFlags(text.str(), ownPackage)) {
        const bool error = p.severity == AdFlagsProblem::Severity::Error;
        out << file.string() << ": " << (error ? "" : "warning: ") << p.message << "\n";
        ++(error ? result.errors : result.warnings);
    }
    return result;
}

std::vector<std::filesystem::path> adFlagsFilesIn(const std::filesystem::path& content) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With `ec`, a missing folder gives an empty range instead of an exception, hence an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(content / "studio" / "adflags", ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no defined order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tw
