#include "game/ads/ad_types.hpp"

#include "engine/loop/engine.hpp"
#include "game/ads/ad_decision_log.hpp"
#include "game/ads/applovin_ads_controller.hpp"
#include "game/ads/keep_across_scenes_instance.hpp"
#include "game/ads/show_ads_controller.hpp"

void registerAdTypes(tw::Engine& engine) {
    auto& types = tw::ComponentRegistry::global();
    types.add<ShowAdsController>();
    types.add<KeepAcrossScenesInstance>();
    types.add<ApplovinAdsController>();
    AdDecisionLog::of(engine);
}
