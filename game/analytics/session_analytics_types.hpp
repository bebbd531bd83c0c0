#pragma once
// The component types of the session analytics, for scene files and scripts.

/// Adds them to tw::ComponentRegistry::global().
void registerSessionAnalyticsTypes();
