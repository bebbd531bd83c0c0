#pragma once
// The static file server's implementation on cpp-httplib is a module of its own
// (libtidewater-http-server.so), loaded when the first server starts, so that a run that serves
// nothing maps none of cpp-httplib, OpenSSL and the compression libraries it brings. This is what
// the module and startStaticFileServer agree on.
#include "engine/platform/static_file_server.hpp"

namespace tw {

/// The module's file name, looked for beside the running executable.
inline constexpr const char* kStaticFileServerModuleFile = "libtidewater-http-server.so";
/// The name of the module's entry point, a StaticFileServerModuleEntry.
inline constexpr const char* kStaticFileServerModuleEntry = "tidewater_start_static_file_server";
/// Starts a server on `settings` (moved from); throws as startStaticFileServer does.
using StaticFileServerModuleEntry = StaticFileServer* (*)(StaticFileServerSettings* settings);

}  // namespace tw
