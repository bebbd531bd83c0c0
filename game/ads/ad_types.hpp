#pragma once
// The advertising types: the ad policy, the AdMob network controller, the keep-across-scenes
// marker and the ad triggers placed in scenes.
namespace tw {
class Engine;
}

/// Registers the advertising component types and gives `engine` its ad-decision log (the state
/// dump's "ads" section).
void registerAdTypes(tw::Engine& engine);
