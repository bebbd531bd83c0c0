// startStaticFileServer: loads the server module once and starts a server in it.
#include "engine/platform/static_file_server_module.hpp"

#include <stdexcept>
#include <string>

#include "engine/platform/shared_library.hpp"

namespace tw {

namespace {

struct LoadedModule {
    std::unique_ptr<SharedLibrary> library;
    StaticFileServerModuleEntry entry = nullptr;
    std::string error;
};

LoadedModule* loadModule() {
    auto* m = new LoadedModule;
    m->library = std::make_unique<SharedLibrary>(besideExecutable(kStaticFileServerModuleFile));
    if (!m->library->loaded()) m->error = "the HTTP server module cannot be loaded: " + m->library->error();
    else if (!m->library->bind(m->entry, kStaticFileServerModuleEntry)) m->error = "the HTTP server module is not usable: " + m->library->error();
    return m;
}

}  // namespace

std::unique_ptr<StaticFileServer> startStaticFileServer(StaticFileServerSettings settings) {
    // Loaded once, by whichever thread starts the first server, and kept to the end of the
    // process: servers' threads and the library's state must not outlive its code.
    static const LoadedModule* const module = loadModule();
    if (module->entry == nullptr) throw std::runtime_error("cannot start the HTTP server: " + module->error);
    return std::unique_ptr<StaticFileServer>(module->entry(&settings));
}

}  // namespace tw
