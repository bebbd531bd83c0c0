#pragma once
// The stand-ins for the outside SDKs (consent, Firebase, GameAnalytics, ByteBrew, the AdMob
// sandbox and the analytics event log) are part of the process from its start, as the SDKs linked into the
// game would be: a session makes them right after the platform services, so that their
// sandbox settings are checked before the game starts and the crash handler is in place.
#include <string>

namespace tw {

class Engine;

/// Makes every service kit of `engine` from its configuration and data directory; `headless`:
/// no player is there to close the sandbox's test ads, so they close by themselves. On a bad
/// `[sandbox.<kit>]` table returns the message (naming the file and the key); else empty.
std::string provideServiceKits(Engine& engine, bool headless);

}  // namespace tw
