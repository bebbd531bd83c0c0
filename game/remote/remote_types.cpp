/*
 * Adds the ad-flags downloader and the cross-promotion components to the global component registry
 * in a single call.
 */
#include "game/remote/remote_types.hpp"

#include "engine/scene/component_type.hpp"
#include "game/remote/chartboost_manager.hpp"
#include "game/remote/custom_cross_promotional_reference_container.hpp"
#include "game/remote/custom_native_ad_auto_loader.hpp"
#include "game/remote/custom_native_advance_ad_auto_loader.hpp"
#include "game/remote/height_and_width_matcher.hpp"
#include "game/remote/json_parsing.hpp"
#include "game/remote/rating_png_setter.hpp"
#include "game/remote/should_game_play_native_be_shown.hpp"
#include "game/remote/show_ads_flag_server_download.hpp"
#include "game/remote/show_native_chartboost.hpp"

void registerRemoteTypes() {
    auto& registry = tw::ComponentRegistry::global();
    // Each add names a concrete class, which is why the header of every type registered here is
    // included above; a further type needs both its include and its own add line.
    registry.add<ShowAdsFlag_ServerDownload>();
    registry.add<JsonParsing>();
    registry.add<ChartboostManager>();
    registry.add<CustomCrossPromotionalReferenceContainer>();
    registry.add<CustomNativeAdAutoLoader>();
    registry.add<CustomNativeAdvanceAdAutoLoader>();
    registry.add<ShowNativeChartboost>();
    registry.add<ShouldGamePlayNativeBeShown>();
    registry.add<HeightAndWidthMatcher>();
    registry.add<RatingPngSetter>();
}
