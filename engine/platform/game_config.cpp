/*
 * Turns a TOML file into a GameConfig. load() reads the file within a size limit and hands the
 * text to parse(), which pulls each setting through a Reader by dotted path. An absent key leaves
 * the field's default, while a wrong type or range throws a ConfigError naming the place. The
 * Reader records each path it is asked for, and once all reads are done, the keys nobody asked for
 * become warnings.
 */
#include "engine/platform/game_config.hpp"

#include <toml++/toml.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace tw {

namespace {

// One hour, the upper limit for the ping and HTTP time-outs; a larger value is an error and is not
// clamped.
constexpr double kMaxTimeoutSeconds = 3600;
constexpr double kMaxDpi = 10000;

// Names what was found, for error messages. Numbers appear with their value, but strings only by
// type, so their text is not repeated in the message.
std::string describe(const toml::node& n) {
    switch (n.type()) {
        case toml::node_type::string: return "a string";
        case toml::node_type::integer: return "the integer " + std::to_string(n.as_integer()->get());
        case toml::node_type::floating_point: {
            std::ostringstream text;
            text << "the number " << n.as_floating_point()->get();
            return text.str();
        }
        case toml::node_type::boolean: return "a boolean";
        case toml::node_type::array: return "an array";
        case toml::node_type::table: return "a table";
        default: return "a date or time";
    }
}

/// Reads typed values by dotted path, remembering which keys it was asked for.
class Reader {
public:
    // Keeps references only, so the table and the source name must outlive the reader.
    Reader(const toml::table& table, const std::string& source) : table_(table), source_(source) {}

    // Like the other reads, leaves `out` alone when the key is absent, which is how the defaults
    // survive.
    void text(const std::string& path, std::string& out) {
        if (const toml::node* n = find(path)) {
            if (const auto* s = n->as_string()) out = s->get();
            else fail(path, "a string", *n);
        }
    }

    void texts(const std::string& path, std::vector<std::string>& out) {
        const toml::node* n = find(path);
        if (n == nullptr) return;
        const toml::array* a = n->as_array();
        if (a == nullptr) fail(path, "an array of strings", *n);
        // Collected aside and moved in at the end: a list in the file replaces the former one
        // whole, and a bad item, reported as for example "admob.test_devices[1]", leaves it
        // untouched.
        std::vector<std::string> values;
        for (std::size_t i = 0; i < a->size(); ++i) {
            const toml::node& item = *a->get(i);
            if (const auto* s = item.as_string()) values.push_back(s->get());
            else fail(path + "[" + std::to_string(i) + "]", "a string", item);
        }
        out = std::move(values);
    }

    void flag(const std::string& path, bool& out) {
        if (const toml::node* n = find(path)) {
            if (const auto* b = n->as_boolean()) out = b->get();
            else fail(path, "true or false", *n);
        }
    }

    template <class Int>
    void integer(const std::string& path, Int& out, long long lo, long long hi) {
        if (const toml::node* n = find(path)) {
            const auto* i = n->as_integer();
            // The range is checked on the 64-bit value before the cast narrows it, so a port of
            // 70000 is an error rather than a wrapped number. A float such as 5.0 is refused as
            // well.
            if (i == nullptr || i->get() < lo || i->get() > hi)
                fail(path, "an integer from " + std::to_string(lo) + " to " + std::to_string(hi), *n);
            out = static_cast<Int>(i->get());
        }
    }

    /// A number above zero and at most `max` (integer or not; neither NaN nor infinite).
    void positive(const std::string& path, double& out, double max) {
        if (const toml::node* n = find(path)) {
            const std::string expected = "a number above 0 and at most " + std::to_string(static_cast<long long>(max));
            double v = 0;
            if (const auto* i = n->as_integer()) v = static_cast<double>(i->get());
            else if (const auto* f = n->as_floating_point()) v = f->get();
            else fail(path, expected, *n);
            if (!(v > 0 && v <= max)) fail(path, expected, *n);  // NaN fails too
            out = v;
        }
    }

    void positive(const std::string& path, float& out, double max) {
        // Starts from the current value, so that an absent key writes the same number back; a
        // float survives the trip through double unchanged.
        double v = out;
        positive(path, v, max);
        out = static_cast<float>(v);
    }

    /// The text at `path`, which must be one of `names`; its index in `names`.
    void oneOf(const std::string& path, int& out, const std::vector<std::string>& names) {
        const toml::node* n = find(path);
        if (n == nullptr) return;
        const auto* s = n->as_string();
        // A value that is not a string skips the loop and meets the same error as an unknown name.
        // The comparison is case-sensitive.
        for (std::size_t i = 0; s != nullptr && i < names.size(); ++i)
            if (s->get() == names[i]) {
                out = static_cast<int>(i);
                return;
            }
        std::string expected = "one of";
        for (std::size_t i = 0; i < names.size(); ++i) expected += (i == 0 ? " \"" : ", \"") + names[i] + "\"";
        fail(path, expected, *n);
    }

    /// The `[sandbox.<kit>]` tables: scalars only, kept as written for the kits to read.
    void sandbox(std::map<std::string, SandboxSettings, std::less<>>& out) {
        const toml::node* n = find("sandbox");
        if (n == nullptr) return;
        const toml::table* kits = n->as_table();
        if (kits == nullptr) fail("sandbox", "a table of kit tables", *n);
        for (const auto& [kitKey, kitNode] : *kits) {
            const std::string kit(kitKey.str());
            // Works only for names given to readElsewhere() before this call.
            if (elsewhere_.count("sandbox." + kit) != 0) continue;  // a kit that reads its table itself
            const toml::table* table = kitNode.as_table();
            if (table == nullptr) fail("sandbox." + kit, "a table", kitNode);
            SandboxSettings settings(source_, kit);
            for (const auto& [key, value] : *table) {
                const std::string path = "sandbox." + kit + "." + std::string(key.str());
                // These keys are found by walking the table, not through find(), so they must be
                // marked as known by hand or they would be reported as unknown.
                known_.insert(path);
                // The position is stored with each setting, so it remains available after the
                // parsed table is gone.
                const auto& at = value.source().begin;
                const int line = static_cast<int>(at.line), column = static_cast<int>(at.column);
                if (const auto* b = value.as_boolean()) settings.set(std::string(key.str()), b->get(), line, column);
                else if (const auto* i = value.as_integer()) settings.set(std::string(key.str()), i->get(), line, column);
                else if (const auto* f = value.as_floating_point()) settings.set(std::string(key.str()), f->get(), line, column);
                else if (const auto* t = value.as_string()) settings.set(std::string(key.str()), t->get(), line, column);
                else fail(path, "a text, number or boolean", value);
            }
            out.emplace(kit, std::move(settings));
        }
    }

    /// A number from 0 to 1 (above 0 unless `zeroAllowed`).
    void share(const std::string& path, float& out, bool zeroAllowed) {
        if (const toml::node* n = find(path)) {
            // A value that is not a number keeps -1, which fails the range test below in both
            // modes.
            double v = -1;
            if (const auto* i = n->as_integer()) v = static_cast<double>(i->get());
            else if (const auto* f = n->as_floating_point()) v = f->get();
            const char* expected = zeroAllowed ? "a number from 0 to 1" : "a number above 0 and at most 1";
            // Written as negated comparisons so that NaN, for which each comparison is false, is
            // refused too. Zero passes only with `zeroAllowed`; 1 passes in both modes.
            if (!(v <= 1) || !(zeroAllowed ? v >= 0 : v > 0)) fail(path, expected, *n);
            out = static_cast<float>(v);
        }
    }

    /// The number of tables in the array of tables `path` (0 when absent).
    std::size_t tables(const std::string& path) {
        const toml::node* n = find(path);
        if (n == nullptr) return 0;
        const toml::array* a = n->as_array();
        if (a == nullptr || !a->is_array_of_tables()) fail(path, "tables ([[" + path + "]])", *n);
        // Registered so that collect() looks inside the array. The check above ensures that each
        // element is a table, which collect() relies on.
        arrays_.insert(path);
        return a->size();
    }

    /// Checks that `name`, when present, is a table of keys.
    void section(const std::string& name) {
        // With `app = 5`, reads such as "app.package" would find nothing and quietly keep their
        // defaults; this makes it an error.
        const toml::node* n = find(name);
        if (n != nullptr && !n->is_table()) fail(name, "a table", *n);
    }

    /// Marks the table `name` as read elsewhere (by the kit it configures): its keys never warn.
    void readElsewhere(const std::string& name) { elsewhere_.insert(name); }

    /// Keys of the file that were never asked for.
    std::vector<std::string> unknownKeys() const {
        std::vector<std::string> out;
        collect(table_, "", out);
        return out;
    }

private:
    // Marks the path as known even when the key is absent, so asking for a path also stops its
    // warning. Paths may hold indexes, as in "quality[0].name"; the result is null when nothing is
    // there.
    const toml::node* find(const std::string& path) {
        known_.insert(path);
        return table_.at_path(path).node();
    }

    // Always throws, which lets callers use their pointers after the check without an else branch.
    // A message reads like: game.toml:12:7: key "device.dpi": expected a number above 0 and at
    // most 10000, found a string.
    [[noreturn]] void fail(const std::string& path, const std::string& expected, const toml::node& found) const {
        const auto& where = found.source().begin;
        std::ostringstream msg;
        msg << source_;
        if (where.line > 0) msg << ":" << where.line << ":" << where.column;
        msg << ": key \"" << path << "\": expected " << expected << ", found " << describe(found);
        throw ConfigError(msg.str());
    }

    // Walks the file's tables and rebuilds each path in the spelling the reads used, for example
    // "quality[1].fog", since the two are compared as text. Tables are entered and not reported
    // themselves, so an unknown table shows up through its keys. An array not registered by
    // tables() counts as one key.
    void collect(const toml::table& t, const std::string& prefix, std::vector<std::string>& out) const {
        for (const auto& [key, node] : t) {
            const std::string path = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
            // Skips the whole subtree, since another reader handles those keys.
            if (elsewhere_.count(path)) continue;
            if (const toml::table* sub = node.as_table()) collect(*sub, path, out);
            else if (const toml::array* a = node.as_array(); a != nullptr && arrays_.count(path))
                for (std::size_t i = 0; i < a->size(); ++i) collect(*a->get(i)->as_table(), path + "[" + std::to_string(i) + "]", out);
            else if (known_.count(path)) continue;
            else out.push_back(path);
        }
    }

    const toml::table& table_;
    const std::string& source_;
    // Paths asked for through find() or met by sandbox(), whether or not the file has them.
    std::set<std::string> known_;
    std::set<std::string> elsewhere_;
    std::set<std::string> arrays_;  // arrays of tables whose keys are checked one by one
};

/// The farthest shadow or draw distance a quality level may name, in world units.
constexpr double kMaxDistance = 100000;

/// The [[quality]] tables, when the file has any.
void readQualityLevels(Reader& r, std::vector<QualityLevel>& out) {
    const std::size_t count = r.tables("quality");
    // Without such tables the levels already in `out` stay; otherwise the file's list replaces
    // them all.
    if (count == 0) return;
    // Each level begins with the defaults of QualityLevel, not with the values of the level before
    // it.
    std::vector<QualityLevel> levels(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string at = "quality[" + std::to_string(i) + "].";
        QualityLevel& l = levels[i];
        // Set before the read, so a level without a name is called "Level 0", "Level 1" and so on
        // by its position.
        l.name = "Level " + std::to_string(i);
        r.text(at + "name", l.name);
        // Zero is refused for the render scale but allowed for the particle share below.
        r.share(at + "render_scale", l.renderScale, false);
        r.flag(at + "shadows", l.shadows);
        r.integer(at + "shadow_resolution", l.shadowResolution, 64, 8192);
        r.positive(at + "shadow_distance", l.shadowDistance, kMaxDistance);
        r.flag(at + "fog", l.fog);
        r.share(at + "particles", l.particleShare, true);
        r.positive(at + "draw_distance", l.drawDistance, kMaxDistance);
    }
    out = std::move(levels);
}

}  // namespace

// Syntax errors and bad values both end in a ConfigError, while unknown keys only add warnings.
// `source` is used as the file name in all these messages.
GameConfig GameConfig::parse(std::string_view text, const std::string& source) {
    toml::table table;
    try {
        table = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        std::ostringstream msg;
        // Same "source:line:column:" start as the Reader's own errors.
        msg << source << ":" << e.source().begin.line << ":" << e.source().begin.column << ": " << e.description();
        throw ConfigError(msg.str());
    }

    GameConfig c;
    c.text = std::string(text);
    c.source = source;
    Reader r(table, source);
    for (const char* name : {"app", "store", "servers", "admob", "max", "firebase", "gameanalytics", "bytebrew", "network", "device"})
        r.section(name);
    r.text("app.package", c.app.packageId);
    r.text("app.version", c.app.version);

    r.text("store.app_link", c.store.appLink);
    r.text("store.web_link", c.store.webLink);
    r.text("store.developer_page", c.store.developerPage);
    r.flag("store.prefer_store_app", c.store.preferStoreApp);
    r.text("store.opener", c.store.opener);

    r.text("servers.ad_flags_url", c.servers.adFlagsUrl);
    r.text("servers.cross_promotion_base_url", c.servers.crossPromotionBaseUrl);
    r.text("servers.studio_root", c.servers.studioRoot);

    r.text("admob.app_id", c.admob.appId);
    r.text("admob.banner", c.admob.banner);
    r.text("admob.banner_2", c.admob.banner2);
    r.text("admob.interstitial", c.admob.interstitial);
    r.text("admob.rewarded", c.admob.rewarded);
    r.text("admob.rewarded_interstitial", c.admob.rewardedInterstitial);
    r.text("admob.app_open", c.admob.appOpen);
    r.texts("admob.test_devices", c.admob.testDevices);

    r.text("max.sdk_key", c.max.sdkKey);
    r.text("max.banner", c.max.banner);
    r.text("max.banner_2", c.max.banner2);
    r.text("max.interstitial", c.max.interstitial);
    r.text("max.rewarded", c.max.rewarded);
    r.text("max.app_open", c.max.appOpen);
    r.texts("max.test_devices", c.max.testDevices);

    r.text("firebase.project_id", c.firebase.projectId);
    r.text("firebase.app_id", c.firebase.appId);
    r.text("firebase.api_key", c.firebase.apiKey);
    r.text("firebase.messaging_sender_id", c.firebase.messagingSenderId);

    r.text("gameanalytics.game_key", c.gameAnalytics.gameKey);
    r.text("gameanalytics.secret_key", c.gameAnalytics.secretKey);

    r.text("bytebrew.game_id", c.byteBrew.gameId);
    r.text("bytebrew.sdk_key", c.byteBrew.sdkKey);

    r.text("network.ping_target", c.network.pingTarget);
    r.integer("network.ping_tcp_port", c.network.pingTcpPort, 1, 65535);
    r.positive("network.ping_timeout", c.network.pingTimeoutSeconds, kMaxTimeoutSeconds);
    r.positive("network.http_connect_timeout", c.network.httpConnectTimeoutSeconds, kMaxTimeoutSeconds);
    r.positive("network.http_timeout", c.network.httpTimeoutSeconds, kMaxTimeoutSeconds);
    // The limit is 2147483648. The LL suffix keeps the shift in 64 bits, where a 32-bit int could
    // not hold the result.
    r.integer("network.http_max_response_bytes", c.network.httpMaxResponseBytes, 1, 1LL << 31);
    r.flag("network.loopback_only", c.network.loopbackOnly);

    // oneOf() yields an index, so the order of the names must match DevicePlatform: "android" is 0
    // and "ios" is 1. Starting from the current value keeps the default when the key is absent.
    int platform = static_cast<int>(c.device.platform);
    r.oneOf("device.platform", platform, {"android", "ios"});
    c.device.platform = static_cast<DevicePlatform>(platform);
    r.integer("device.screen_width", c.device.screenWidth, 1, 1 << 16);
    r.integer("device.screen_height", c.device.screenHeight, 1, 1 << 16);
    r.positive("device.dpi", c.device.dpi, kMaxDpi);
    r.integer("device.graphics_memory_mb", c.device.graphicsMemoryMB, 0, 1 << 24);
    readQualityLevels(r, c.quality);

    // The sandbox ad networks read their own nested tables (kits/adsandbox).
    r.readElsewhere("sandbox.admob");
    // Both marks must be set before sandbox() runs, as it would otherwise reject the nested tables
    // in them.
    r.readElsewhere("sandbox.max");
    r.sandbox(c.sandbox);

    // Must come after all the reads, because a key counts as unknown until it has been asked for.
    for (const std::string& key : r.unknownKeys()) c.warnings.push_back(source + ": unknown key \"" + key + "\"");
    return c;
}

// Returns a copy. A kit without a table in the file gets new settings that carry just its name, so
// callers need no check for absence.
SandboxSettings GameConfig::sandboxFor(std::string_view kit) const {
    auto it = sandbox.find(kit);
    return it != sandbox.end() ? it->second : SandboxSettings("", std::string(kit));
}

GameConfig GameConfig::load(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, a failed lookup does not throw. A missing file passes both checks below
    // and is reported by the open, with the system's reason.
    const auto status = std::filesystem::status(file, ec);  // through a symbolic link
    if (std::filesystem::is_directory(status)) throw ConfigError(file.string() + ": is a directory, not a configuration file");
    // A device or a pipe may never end (/dev/zero).
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) throw ConfigError(file.string() + ": not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigError(file.string() + ": cannot read the file: " + std::strerror(errno));
    // One byte more than allowed, so that an oversized file shows itself without being read whole:
    // it fills the buffer, and the count exceeds the limit by one.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() is tested, because a file shorter than the buffer normally ends the read with the
    // eof and fail bits set.
    if (in.bad()) throw ConfigError(file.string() + ": cannot read the file");
    // Cuts the buffer to the bytes read; otherwise the zero bytes after them would reach the
    // parser.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) throw ConfigError(file.string() + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return parse(text, file.string());
}

}  // namespace tw
