#pragma once
// The component types of connectivity and consent (and the consent kit's).

/// Adds them to tw::ComponentRegistry::global().
void registerConnectivityTypes();
