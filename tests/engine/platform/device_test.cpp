// The device service: permissions answered later, and the "device" section of the state dump.
#include "engine/platform/device.hpp"

#include <gtest/gtest.h>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"

namespace tw::testing {
namespace {

// Follows one permission from the request through three answers. `heard` is overwritten by each
// handler, so an unchanged text shows that no handler ran.
TEST(Device, PermissionRequestsWaitForAnAnswer) {
    Device d;
    std::string heard;
    d.requestPermission("android.permission.POST_NOTIFICATIONS",
                        {.granted = [&](const std::string& n) { heard = n + " granted"; },
                         .denied = [&](const std::string& n) { heard = n + " denied"; },
                         .deniedAndDontAskAgain = {}});
    EXPECT_FALSE(d.hasPermission("android.permission.POST_NOTIFICATIONS"));
    EXPECT_EQ(heard, "");
    d.answerPermission("android.permission.POST_NOTIFICATIONS", PermissionAnswer::Denied);
    EXPECT_EQ(heard, "android.permission.POST_NOTIFICATIONS denied");
    // The answer still changes what hasPermission reports, but the handlers were used up by the
    // first answer, so `heard` keeps the denial.
    d.answerPermission("android.permission.POST_NOTIFICATIONS", PermissionAnswer::Granted);  // no request pending
    EXPECT_EQ(heard, "android.permission.POST_NOTIFICATIONS denied");
    EXPECT_TRUE(d.hasPermission("android.permission.POST_NOTIFICATIONS"));
    // A permission once granted can be taken away by a later answer.
    d.answerPermission("android.permission.POST_NOTIFICATIONS", PermissionAnswer::DeniedAndDontAskAgain);
    EXPECT_FALSE(d.hasPermission("android.permission.POST_NOTIFICATIONS"));
}

// The section is added before the device is changed, and the values are expected in the dump, so
// it has to read the device when it is built rather than when it is added.
TEST(Device, TheStateDumpShowsScreenSleepToastsAndPermissions) {
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(100, false));
    auto d = std::make_shared<Device>(DeviceSettings{800, 480, 240.0f, 512});
    addDeviceSection(engine, d);
    d->setSleepTimeout(Device::kNeverSleep);
    d->showToast("Saved");
    // Left unanswered on purpose: the name then appears under `requested` and also under
    // `pending`.
    d->requestPermission("android.permission.POST_NOTIFICATIONS");
    const nlohmann::json dumped = stateDump(engine).build(engine)["device"];
    // Device::kNeverSleep shows up in the dump as the plain number -1.
    EXPECT_EQ(dumped["sleepTimeout"], -1);
    EXPECT_EQ(dumped["screen"]["width"], 800);
    EXPECT_EQ(dumped["screen"]["height"], 480);
    EXPECT_EQ(dumped["screen"]["dpi"], 240.0);
    EXPECT_EQ(dumped["graphicsMemoryMB"], 512);
    EXPECT_EQ(dumped["toasts"], nlohmann::json::array({"Saved"}));
    EXPECT_EQ(dumped["permissions"]["requested"], nlohmann::json::array({"android.permission.POST_NOTIFICATIONS"}));
    EXPECT_EQ(dumped["permissions"]["pending"], nlohmann::json::array({"android.permission.POST_NOTIFICATIONS"}));
}

}  // namespace
}  // namespace tw::testing
