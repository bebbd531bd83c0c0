#pragma once
// The component types of the sound settings (the sound-effect service, the master switch, the
// settings dialog, music zones and interface clicks), for scene files and scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerSettingsTypes();
