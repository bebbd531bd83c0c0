/*
 * Checks cross-promotion files and pictures, writing each finding to a stream and counting it in a
 * PromotionCheck. A single file is read whole and handed to checkPromotionFile; the shipped
 * catalogue runs three fixed names through that same path, then decodes the PNG files below the
 * folder. A file that cannot be read clears readable instead of adding an error, so callers must
 * look at readable before they trust the counts.
 */
#include "app/promotion_files_check.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/platform/picture.hpp"

namespace tw {

namespace {

std::optional<std::string> readFile(const std::filesystem::path& file, std::ostream& out) {
    // Opening a folder as a stream can succeed on Linux and then yield no text, so folders are
    // turned away before the open.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        out << file.string() << ": is a folder, not a file\n";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out << file.string() << ": cannot read the file: " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void add(PromotionCheck& total, const PromotionCheck& one) {
    // One unreadable file keeps the total unreadable, whatever follows. The found flag is not
    // merged, as only the folder test sets it.
    total.readable = total.readable && one.readable;
    total.errors += one.errors;
    total.warnings += one.warnings;
}

// The largest promotion picture the game accepts, as the HTTP client's default limit.
constexpr std::size_t kMaxPicturePixels = std::size_t{4096} * 4096;

}  // namespace

PromotionCheck checkPromotionFileAt(const std::filesystem::path& file, PromotionFileKind kind, std::ostream& out) {
    PromotionCheck result;
    const std::optional<std::string> text = readFile(file, out);
    if (!text) {
        result.readable = false;
        return result;
    }
    for (const PromotionFileProblem& p : checkPromotionFile(kind, *text)) {
        out << file.string() << ": " << (p.error ? "" : "warning: ") << p.message << "\n";
        // The conditional picks which of the two counters is incremented.
        ++(p.error ? result.errors : result.warnings);
    }
    return result;
}

PromotionCheck checkShippedPromotion(const std::filesystem::path& content, std::ostream& out) {
    PromotionCheck total;
    const std::filesystem::path dir = content / "studio" / "crosspromo";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        total.found = false;
        return total;
    }
    const std::pair<const char*, PromotionFileKind> files[] = {
        {"links.json", PromotionFileKind::Links}, {"names.json", PromotionFileKind::NamesAndDescriptions}, {"housead.json", PromotionFileKind::HouseAd}};
    // A missing file does not stop the loop, so one run reports the findings of all three.
    for (const auto& [name, kind] : files) add(total, checkPromotionFileAt(dir / name, kind, out));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        // The extension must match exactly, so "ship.PNG" is passed over, as is a folder whose
        // name ends in ".png".
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
        const std::optional<std::string> bytes = readFile(entry.path(), out);
        if (!bytes) {
            total.readable = false;
            continue;
        }
        Picture picture;
        // An empty reason means the picture decoded; the pixels themselves are thrown away.
        if (const std::string why = decodePicture(*bytes, picture, kMaxPicturePixels); !why.empty()) {
            out << entry.path().string() << ": not a picture the game can show: " << why << "\n";
            ++total.errors;
        }
    }
    return total;
}

}  // namespace tw
