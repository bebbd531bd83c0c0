#pragma once
// The notifications kit's component types, for scene files and scripts.

/// Adds them to tw::ComponentRegistry::global().
void registerNotificationsTypes();
