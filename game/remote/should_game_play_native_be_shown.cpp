/*
 * Switches the in-play promotion panel on or off at each enable by asking the ad policy; a later
 * policy change shows only at the next enable.
 */
#include "game/remote/should_game_play_native_be_shown.hpp"

#include "engine/loop/engine.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/gameflow/base/service_lookup.hpp"

void ShouldGamePlayNativeBeShown::describe(tw::TypeBuilder<ShouldGamePlayNativeBeShown>& t) {
    t.field("customGamePlayNativePanel", &ShouldGamePlayNativeBeShown::customGamePlayNativePanel)
        .op("HideIcons", &ShouldGamePlayNativeBeShown::HideIcons);
}

void ShouldGamePlayNativeBeShown::onEnable() {
    const AdPolicy* policy = liveService<AdPolicy>(engine());
    // Having no live policy counts as a refusal, so the panel is hidden.
    customGamePlayNativePanel->setActive(policy != nullptr && policy->showCustomNativeAds());
}

void ShouldGamePlayNativeBeShown::HideIcons() { customGamePlayNativePanel->setActive(false); }
