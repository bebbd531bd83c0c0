/*
 * Registers the settings components with the one global registry in a single call, so the caller
 * needs none of their headers. A new component of this group needs both its include and its own
 * add line here.
 */
#include "game/settings/settings_types.hpp"

#include "game/settings/buttonclicksound.hpp"
#include "game/settings/hard_core_system_settings_controller.hpp"
#include "game/settings/maintain_camera_fov.hpp"
#include "game/settings/music_on.hpp"
#include "game/settings/setting_ui_scale.hpp"
#include "game/settings/sound_controller.hpp"
#include "game/settings/sound_manager.hpp"
#include "game/settings/sound_setting.hpp"

void registerSettingsTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<SoundManager>();
    types.add<SoundController>();
    types.add<SoundSetting>();
    types.add<MusicOn>();
    types.add<Buttonclicksound>();
    types.add<HardCoreSystemSettingsController>();
    types.add<SettingUIScale>();
    types.add<MaintainCameraFOV>();
}
