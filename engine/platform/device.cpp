/*
 * Keeps the device facts the game asks for, and plays the part of the permission dialog: requests
 * wait in a list until answerPermission() settles them. It also supplies the screen size with a
 * fallback, and exposes the state as JSON through a dump section.
 */
#include "engine/platform/device.hpp"

#include <algorithm>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"

namespace tw {

const char* toString(DevicePlatform p) { return p == DevicePlatform::Ios ? "ios" : "android"; }

void Device::requestPermission(std::string name, PermissionCallbacks callbacks) {
    // The name is copied here because the next line moves it away.
    requested_.push_back(name);
    pending_.emplace_back(std::move(name), std::move(callbacks));
}

// Either kind of denial also withdraws an earlier grant. If a name was requested twice, each
// answer settles only the oldest pending request.
void Device::answerPermission(const std::string& name, PermissionAnswer answer) {
    if (answer == PermissionAnswer::Granted) granted_.insert(name);
    else if (auto it = granted_.find(name); it != granted_.end()) granted_.erase(it);
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.first == name; });
    if (it == pending_.end()) return;
    // The entry is taken out before the callback runs, because the callback may request again and
    // so change pending_.
    PermissionCallbacks callbacks = std::move(it->second);
    pending_.erase(it);
    const auto& f = answer == PermissionAnswer::Granted ? callbacks.granted
                    : answer == PermissionAnswer::Denied ? callbacks.denied
                                                         : callbacks.deniedAndDontAskAgain;
    if (f) f(name);
}

glm::ivec2 screenPixels(const Engine& engine) {
    if (const Device* d = engine.service<Device>(); d != nullptr && d->screenWidth() > 0 && d->screenHeight() > 0)
        return {d->screenWidth(), d->screenHeight()};
    return {1280, 720};
}

nlohmann::json Device::dump() const {
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& p : pending_) pending.push_back(p.first);
    return {{"platform", toString(platform_)},
            {"sleepTimeout", sleepTimeout_},
            {"screen", {{"width", width_}, {"height", height_}, {"dpi", dpi_}}},
            {"nativeScreen", {{"width", nativeWidth_}, {"height", nativeHeight_}}},
            {"graphicsMemoryMB", graphicsMemoryMB_},
            {"toasts", toasts_},
            {"permissions", {{"requested", requested_}, {"pending", std::move(pending)}, {"granted", granted_}}}};
}

void addDeviceSection(Engine& engine, std::shared_ptr<Device> device) {
    // The section shares ownership, so the device lives at least as long as the callback that
    // dumps it.
    stateDump(engine).addSection("device", [device = std::move(device)] { return device->dump(); });
}

}  // namespace tw
