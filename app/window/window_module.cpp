// runWindowed: loads the window module and plays in it.
#include "app/window/window_module.hpp"

#include <dlfcn.h>

#include <ostream>
#include <string>

#include "app/window/window_runner.hpp"
#include "engine/platform/shared_library.hpp"
#include "engine/window/display.hpp"

namespace tw {

int runWindowed(const RunOptions& options, const WindowOptions& window, std::ostream& err, bool& noWindow) {
    noWindow = true;
    if (!displayNamed()) {
        err << "tidewater: no window: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n";
        return 0;
    }
    // Loaded once and kept to the end of the process: what the window's libraries leave behind
    // (threads, handlers at exit) must not outlive their code.
    const std::string path = besideExecutable(kWindowModuleFile);
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = ::dlerror();
        err << "tidewater: no window: the window front end cannot be loaded: " << (why ? why : path) << "\n";
        return 0;
    }
    auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntry));
    if (entry == nullptr) {
        err << "tidewater: no window: " << path << " has no entry point " << kWindowModuleEntry << "\n";
        return 0;
    }
    return entry(options, window, err, noWindow);
}

}  // namespace tw
