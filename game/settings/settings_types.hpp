#pragma once
// The component types of the sound settings (the sound-effect service, the master switch, the
// settings dialog, music zones and interface clicks) and of the display settings (device
// quality, interface and camera fitting), for scene files and scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerSettingsTypes();
