#pragma once
// The component types of the analytics services (and the service kits they stand on).

/// Adds them to tw::ComponentRegistry::global().
void registerAnalyticsTypes();
