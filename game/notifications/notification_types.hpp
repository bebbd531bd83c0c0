#pragma once
// The component types of the notifications (the manager, the retention reminders, scene
// notifications), for scene files and scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerNotificationTypes();
