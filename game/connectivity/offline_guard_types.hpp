#pragma once
// Registers the component types of the offline guard and the connectivity tests.
void registerOfflineGuardTypes();
