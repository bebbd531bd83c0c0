#pragma once
// The sizes a designer picks for the single AdMob banner, and the SDK size each one asks for on
// a given screen.
#include "kits/admob_sandbox/admob_types.hpp"

enum class BannerSize { Banner = 0, AdaptiveBanner = 1, AdaptiveHalfCenter = 2, MediumRectangle = 3, IABBanner = 4, Leaderboard = 5 };

/// The width in density-independent pixels (160 per inch) of `percent` % of a screen
/// `screenWidthPixels` wide at `dpi` dots per inch, cut to a whole number: 55 % of 2400 px at
/// 480 dpi is 440 dp. A dpi that is not above 0 counts as 160.
int bannerWidthDp(double percent, int screenWidthPixels, double dpi);

/// The SDK size for `size`: the standard banner, the medium rectangle, the IAB full banner or
/// the leaderboard as they are; AdaptiveHalfCenter the landscape anchored adaptive banner
/// `screenPercentage` % of the screen wide; AdaptiveBanner (and any other value) the same at
/// the full screen width.
tw::admob::AdSize bannerAdSize(BannerSize size, double screenPercentage, int screenWidthPixels, double dpi);
