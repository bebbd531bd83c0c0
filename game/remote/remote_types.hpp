#pragma once
// The remote-configuration types: the ad-flags downloader and the cross-promotion components.

/// Registers the remote-configuration component types.
void registerRemoteTypes();
