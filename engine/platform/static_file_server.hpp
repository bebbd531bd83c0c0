#pragma once
// A read-only HTTP server for one folder, listening on 127.0.0.1 only, on threads of its own.
// It answers GET and HEAD for regular files under its root and 404 for everything else: other
// methods, folders, addresses with "." or ".." segments, bad escapes, and files whose real path
// (symbolic links resolved) lies outside the root. The query part of an address is ignored, so
// "/flags.json?t=1700000000" serves flags.json. Each request is reported in one line.
//
// The HTTP library stays inside the implementation; callers see this interface only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct StaticFileServerSettings {
    std::filesystem::path root;  // the folder served
    int port = 0;                // 0: a free port chosen by the system
    /// Called once per request with "GET /path 200 (123 bytes)", from a server thread. Optional.
    std::function<void(const std::string& line)> requestLog;
};

class StaticFileServer {
public:
    virtual ~StaticFileServer() = default;
    /// The port it listens on (on 127.0.0.1).
    virtual int port() const = 0;
    /// The served folder, its real path.
    virtual const std::filesystem::path& root() const = 0;
    /// "http://127.0.0.1:PORT", the address of the root without a closing slash.
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port()); }
};

/// Starts serving `settings.root`; the server runs until the returned object is destroyed.
/// Throws std::runtime_error naming the folder when it is not a readable folder, and naming
/// the port when it cannot be bound.
std::unique_ptr<StaticFileServer> startStaticFileServer(StaticFileServerSettings settings);

/// The file that the request target `target` ("/a/b.json?x=1") names under `root` (a real
/// path, as std::filesystem::canonical gives it), or nothing when it must not be served: a
/// target that is not absolute, an invalid or NUL escape, an empty, "." or ".." segment, a
/// backslash, a path that does not exist or is no regular file, or one that leads out of
/// `root` through a symbolic link.
std::optional<std::filesystem::path> resolveServedFile(const std::filesystem::path& root, std::string_view target);

/// The content type sent for `file`, by its extension (".json" is application/json).
std::string contentTypeOf(const std::filesystem::path& file);

}  // namespace tw
