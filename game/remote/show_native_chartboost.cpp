/*
 * Settles the list number on each enable and asks that list's house ad, reached through the
 * reference container, to show itself; with no container it throws SceneSetupError.
 */
#include "game/remote/show_native_chartboost.hpp"

#include "engine/core/errors.hpp"
#include "game/remote/custom_cross_promotional_reference_container.hpp"
#include "game/remote/promotion_view_copy.hpp"

void ShowNativeChartboost::describe(tw::TypeBuilder<ShowNativeChartboost>& t) {
    t.field("customPrmotionalListNo", &ShowNativeChartboost::customPrmotionalListNo);
}

void ShowNativeChartboost::onEnable() {
    // Must come before the lookup below, which uses listNoToGo_.
    choosePromotionList(customPrmotionalListNo, listNoToGo_);
    auto* container = CustomCrossPromotionalReferenceContainer::Instance();
    if (container == nullptr) throw tw::SceneSetupError("no CustomCrossPromotionalReferenceContainer in the loaded scenes");
    container->houseAd(listNoToGo_).showchartBoost();
}
