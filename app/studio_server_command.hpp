#pragma once
// `tidewater studio-server --root DIR [--port N]`: serves a folder as the studio's web server
// does, on 127.0.0.1, for designers trying their files with the game. It prints the address,
// then one line per request, and runs until interrupted (SIGINT or SIGTERM).
#include <filesystem>
#include <iosfwd>

namespace tw {

/// Serves `root` on `port` (0: a free one) until SIGINT or SIGTERM arrives. Returns 0 after a
/// stop, 2 when the folder cannot be served or the port not bound (the reason goes to `err`).
int runStudioServer(const std::filesystem::path& root, int port, std::ostream& out, std::ostream& err);

}  // namespace tw
