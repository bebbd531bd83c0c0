#pragma once
// The remote-configuration types: the ad-flags downloader.

/// Registers the remote-configuration component types.
void registerRemoteTypes();
