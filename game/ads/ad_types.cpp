#include "game/ads/ad_types.hpp"

#include "engine/loop/engine.hpp"
#include "game/ads/ad_caller.hpp"
#include "game/ads/ad_decision_log.hpp"
#include "game/ads/admob_ads_controller.hpp"
#include "game/ads/ads_calling_manager_pandrel_dep.hpp"
#include "game/ads/applovin_ads_controller.hpp"
#include "game/ads/banner_black_bar_canvas_controller.hpp"
#include "game/ads/change_animator_settings_in_splash.hpp"
#include "game/ads/coins_updater.hpp"
#include "game/ads/keep_across_scenes_instance.hpp"
#include "game/ads/next_ad_timer_ui_controller.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/ads/show_ads_periodically_game_play.hpp"
#include "game/ads/show_mediation_debugger.hpp"
#include "game/ads/testing_script.hpp"
#include "game/ads/top_banner_inset.hpp"
#include "game/ads/watch_video_store.hpp"
#include "game/ads/watch_video_store_button_click.hpp"

void registerAdTypes(tw::Engine& engine) {
    auto& types = tw::ComponentRegistry::global();
    types.add<ShowAdsController>();
    types.add<KeepAcrossScenesInstance>();
    types.add<AdmobAdsController>();
    types.add<ApplovinAdsController>();  // the AppLovin MAX network controller
    // The ad triggers placed in scenes.
    types.add<AdCaller>();
    types.add<ShowAdsPeriodicallyGamePlay>();
    types.add<NextAdTimerUIController>();
    types.add<BannerBlackBarCanvasController>();
    types.add<TopBannerInset>();  // the screens' top inset below the banners
    types.add<ShowMediationDebugger>();
    types.add<TestingScript>();
    types.add<AdsCallingManagerPandrelDep>();
    types.add<ChangeAnimatorSettingsInSplash>();
    // The rewarded-video coin store and the coin labels.
    types.add<WatchVideoStore>();
    types.add<WatchVideoStoreButtonClick>();
    types.add<CoinsUpdater>();
    AdDecisionLog::of(engine);
}
