/*
 * Finds the content folder by trying candidates in order and returning the first that qualifies. A
 * folder chosen at run time is shared between the two functions through one static path.
 */
#include "engine/scenefile/content_dir.hpp"

#include <cstdlib>
#include <system_error>

namespace tw {

namespace {
std::filesystem::path& chosenDir() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

void setContentDir(std::filesystem::path dir) { chosenDir() = std::move(dir); }

std::optional<std::filesystem::path> findContentDir() {
    if (!chosenDir().empty()) return chosenDir();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TIDEWATER_CONTENT"); env != nullptr && *env != '\0') return std::filesystem::path(env);
    std::error_code ec;
    if (std::filesystem::is_directory("content", ec)) return std::filesystem::path("content");
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An executable at /src/build/dev/game/game leads to /src/content. Where /proc/self/exe
        // cannot be read, this step is skipped.
        const std::filesystem::path built = std::filesystem::weakly_canonical(exe.parent_path() / "../../../content", ec);
        if (!ec && std::filesystem::is_directory(built, ec)) return built;
    }
#ifdef TW_SOURCE_CONTENT_DIR
    if (std::filesystem::is_directory(TW_SOURCE_CONTENT_DIR, ec)) return std::filesystem::path(TW_SOURCE_CONTENT_DIR);
#endif
    return std::nullopt;
}

}  // namespace tw
