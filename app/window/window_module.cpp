// runWindowed: loads the window module and plays in it.
#include "app/window/window_module.hpp"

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
    static SharedLibrary* const module = new SharedLibrary(besideExecutable(kWindowModuleFile));
    if (!module->loaded()) {
        err << "tidewater: no window: the window front end cannot be loaded: " << module->error() << "\n";
        return 0;
    }
    WindowModuleEntry entry = nullptr;
    if (!module->bind(entry, kWindowModuleEntry)) {
        err << "tidewater: no window: " << module->error() << "\n";
        return 0;
    }
    return entry(options, window, err, noWindow);
}

}  // namespace tw
