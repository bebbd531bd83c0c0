#pragma once
// The deployment configuration (content/config/game.toml): the app's identity, store links,
// server addresses, ad-network identifiers, the ping target and platform limits. Identifiers
// and keys live only there; a missing key keeps the default below (empty for identifiers).
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device.hpp"
#include "engine/platform/quality_level.hpp"
#include "engine/platform/sandbox_settings.hpp"

namespace tw {

/// A configuration file that cannot be read or holds a bad value; the text names the file
/// and the key (or the line and column of a syntax error).
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const std::string& what) : std::runtime_error(what) {}
};

struct GameConfig {
    struct App {
        std::string packageId;  // app.package
        std::string version;    // app.version
    };
    struct Store {
        std::string appLink;        // store.app_link: store-app page format with {package}
        std::string webLink;        // store.web_link: browser page format with {package}
        std::string developerPage;  // store.developer_page
        bool preferStoreApp = true; // store.prefer_store_app
        std::string opener = "xdg-open";  // store.opener: program that opens links
    };
    struct Servers {
        std::string adFlagsUrl;             // servers.ad_flags_url
        std::string crossPromotionBaseUrl;  // servers.cross_promotion_base_url
        std::string studioRoot;             // servers.studio_root: the folder the embedded
                                            // server serves when an address names "{studio}"
    };
    struct AdMob {
        std::string appId, banner, banner2, interstitial, rewarded, rewardedInterstitial, appOpen;
        std::vector<std::string> testDevices;
    };
    struct Max {
        std::string sdkKey, banner, banner2, interstitial, rewarded, appOpen;
        std::vector<std::string> testDevices;
    };
    struct Firebase {
        std::string projectId, appId, apiKey, messagingSenderId;  // firebase.*
    };
    struct GameAnalytics {
        std::string gameKey;    // gameanalytics.game_key
        std::string secretKey;  // gameanalytics.secret_key: a deployment secret, never logged
    };
    struct ByteBrew {
        std::string gameId;  // bytebrew.game_id
        std::string sdkKey;  // bytebrew.sdk_key: a deployment secret, never logged
    };
    struct Network {
        std::string pingTarget;        // network.ping_target: a numeric IP address
        int pingTcpPort = 53;          // network.ping_tcp_port: used where ICMP is not allowed
        double pingTimeoutSeconds = 2; // network.ping_timeout
        double httpConnectTimeoutSeconds = 10;  // network.http_connect_timeout
        double httpTimeoutSeconds = 30;         // network.http_timeout
        long long httpMaxResponseBytes = 4 * 1024 * 1024;  // network.http_max_response_bytes
        bool loopbackOnly = false;     // network.loopback_only: contact nothing off this machine
    };

    App app;
    Store store;
    Servers servers;
    AdMob admob;
    Max max;
    Firebase firebase;
    GameAnalytics gameAnalytics;
    ByteBrew byteBrew;
    Network network;
    DeviceSettings device;  // device.platform, screen_width, screen_height, dpi, graphics_memory_mb
    /// The `[sandbox.<kit>]` tables by kit name, as written; each kit reads its own.
    std::map<std::string, SandboxSettings, std::less<>> sandbox;
    /// [[quality]]: the engine's quality levels, lowest first (name, render_scale, shadows,
    /// shadow_resolution, shadow_distance, fog, particles, draw_distance); the built-in four
    /// when the file names none.
    std::vector<QualityLevel> quality = defaultQualityLevels();
    /// Keys in the file that this version does not know (likely typos), as "file: key".
    std::vector<std::string> warnings;
    /// The file as read and its name, for the kits that read their own nested tables
    /// (`[sandbox.admob]`, `[sandbox.max]`).
    std::string text;
    std::string source;

    /// A copy of the sandbox table of `kit` (an empty one when the file has none), for the kit
    /// to read and then to report the keys it did not know (`unread`).
    SandboxSettings sandboxFor(std::string_view kit) const;

    /// The largest configuration file that is read.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    /// Reads `file` (a regular file of at most kMaxFileBytes); throws ConfigError naming the
    /// file and the key on bad input. Time-outs are above 0 and at most an hour.
    static GameConfig load(const std::filesystem::path& file);
    /// Parses TOML `text`; `source` names it in errors.
    static GameConfig parse(std::string_view text, const std::string& source);
};

}  // namespace tw
