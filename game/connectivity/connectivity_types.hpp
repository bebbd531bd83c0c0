#pragma once
// The component types of connectivity and consent: the consent panel and gates (and the consent
// kit's), the offline guard, the ping test and the promotion gate.

/// Adds them to tw::ComponentRegistry::global().
void registerConnectivityTypes();
