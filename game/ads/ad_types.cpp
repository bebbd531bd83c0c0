#include "game/ads/ad_types.hpp"

#include "engine/loop/engine.hpp"
#include "game/ads/ad_decision_log.hpp"
#include "game/ads/coins_updater.hpp"
#include "game/ads/keep_across_scenes_instance.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/ads/watch_video_store.hpp"
#include "game/ads/watch_video_store_button_click.hpp"

void registerAdTypes(tw::Engine& engine) {
    auto& types = tw::ComponentRegistry::global();
    types.add<ShowAdsController>();
    types.add<KeepAcrossScenesInstance>();
    types.add<WatchVideoStore>();
    types.add<WatchVideoStoreButtonClick>();
    types.add<CoinsUpdater>();
    AdDecisionLog::of(engine);
}
