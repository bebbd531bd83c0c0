/*
 * Builds the files the sessions run on and removes them afterwards. The constructor claims a fresh
 * folder, `prepareStudio` fills the one studio folder that the sessions share, and
 * `prepareSession` writes a folder per session whose configuration points there. Errors while
 * preparing are thrown as exceptions with a readable message, whereas clean-up ignores them.
 */
#include "app/adsim/run_folder.hpp"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <toml++/toml.h>

#include "engine/platform/atomic_file.hpp"

namespace tw::adsim {
namespace {

// A value under `key` that is not a table is replaced by an empty one, so the caller can always
// insert. The reference points into `parent`, so it lasts only as long as that entry does.
toml::table& tableIn(toml::table& parent, std::string_view key) {
    if (toml::table* t = parent[key].as_table()) return *t;
    parent.insert_or_assign(key, toml::table{});
    return *parent[key].as_table();
}

void write(const std::filesystem::path& file, const std::string& text) {
    // `replaceFileContents` reports failure as a text, empty on success; here it becomes an
    // exception.
    if (const std::string why = replaceFileContents(file, text); !why.empty())
        throw std::runtime_error("cannot write " + file.string() + ": " + why);
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

RunFolder::RunFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary folder: " + ec.message());
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path p = base / ("tidewater-adsim-" + std::to_string(::getpid()) + "-" + std::to_string(device() % 100000));
        // False without an error means the name is already taken, so another number is tried. A
        // real error, such as a missing permission, would fail again each time and is thrown at
        // once.
        if (std::filesystem::create_directory(p, ec)) {
            path_ = std::move(p);
            return;
        }
        if (ec) throw std::runtime_error("cannot make a folder in " + base.string() + ": " + ec.message());
    }
    throw std::runtime_error("cannot make a run folder in " + base.string());
}

RunFolder::~RunFolder() {
    if (keep_ || path_.empty()) return;
    std::error_code ec;
    // The `error_code` form matters here, as an exception leaving a destructor would end the
    // program.
    std::filesystem::remove_all(path_, ec);
}

void RunFolder::prepareStudio(const std::filesystem::path& studioRoot, const std::string& flagsText) {
    const std::filesystem::path studio = path_ / "studio";
    std::error_code ec;
    std::filesystem::create_directories(studio, ec);
    if (!studioRoot.empty() && std::filesystem::is_directory(studioRoot, ec)) {
        // The copy must come before the flags are written, or a shipped file of the same name
        // would overwrite the one under test. Without a studio root, the folder holds just that
        // file.
        std::filesystem::copy(studioRoot, studio, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) throw std::runtime_error("cannot copy " + studioRoot.string() + ": " + ec.message());
    }
    write(studio / "adflags" / "ShowAdsFlags.json", flagsText);
}

std::string sessionConfig(const std::string& baseText, const std::filesystem::path& studioRoot, const PartSeeds& seeds) {
    toml::table root;
    try {
        // An empty text parses to an empty table, so the result then holds only the settings made
        // below. Other settings of the base survive, but its comments and layout do not, because
        // the table is printed anew.
        root = toml::parse(baseText);
    } catch (const toml::parse_error& e) {
        throw std::runtime_error(std::string("the configuration is not TOML: ") + std::string(e.description()));
    }
    toml::table& servers = tableIn(root, "servers");
    servers.insert_or_assign("studio_root", studioRoot.string());
    servers.insert_or_assign("ad_flags_url", kFlagsUrl);
    tableIn(root, "network").insert_or_assign("loopback_only", true);
    toml::table& sandbox = tableIn(root, "sandbox");
    // TOML integers are signed 64-bit, hence the cast.
    tableIn(sandbox, "admob").insert_or_assign("seed", static_cast<std::int64_t>(seeds.admob));
    tableIn(sandbox, "max").insert_or_assign("seed", static_cast<std::int64_t>(seeds.max));
    std::ostringstream out;
    out << root << "\n";
    return out.str();
}

std::filesystem::path RunFolder::prepareSession(const SessionPlan& plan, const std::filesystem::path& baseConfig) const {
    const std::filesystem::path dir = path_ / ("session-" + std::to_string(plan.index));
    std::error_code ec;
    std::filesystem::create_directories(dir / "data", ec);
    // Checked here so that the message names the folder rather than the first file that could not
    // be written in it.
    if (ec) throw std::runtime_error("cannot make " + dir.string() + ": " + ec.message());
    const std::string base = baseConfig.empty() ? std::string() : readAll(baseConfig);
    // Sessions get their own seeds but the same studio folder, so they must not depend on changing
    // it.
    write(dir / "game.toml", sessionConfig(base, path_ / "studio", partSeeds(plan.seed)));
    write(dir / "session.json", toJson(plan).dump());
    return dir;
}

}  // namespace tw::adsim
