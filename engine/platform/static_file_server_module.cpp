// startStaticFileServer: loads the server module once and starts a server in it.
#include "engine/platform/static_file_server_module.hpp"

#include <stdexcept>
#include <string>

#include "engine/platform/shared_library.hpp"

namespace tw {

namespace {

using LoadedModule = BoundLibrary<StaticFileServerModuleEntry>;

LoadedModule* loadModule() {
    auto* m = new LoadedModule(besideExecutable(kStaticFileServerModuleFile));
    if (!m->library.loaded()) m->error = "the HTTP server module cannot be loaded: " + m->library.error();
    else if (!m->library.bind(m->api, kStaticFileServerModuleEntry)) m->error = "the HTTP server module is not usable: " + m->library.error();
    return m;
}

}  // namespace

std::unique_ptr<StaticFileServer> startStaticFileServer(StaticFileServerSettings settings) {
    // Loaded once, by whichever thread starts the first server, and kept to the end of the
    // process: servers' threads and the library's state must not outlive its code.
    static const LoadedModule* const module = loadModule();
    std::string why;
    const StaticFileServerModuleEntry* entry = module->get(&why);
    if (entry == nullptr) throw std::runtime_error("cannot start the HTTP server: " + why);
    return std::unique_ptr<StaticFileServer>((*entry)(&settings));
}

}  // namespace tw
