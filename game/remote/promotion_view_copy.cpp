/*
 * Stateless helpers for cross-promotion views: a view settles its list number, fetches that list's
 * catalogue through the reference container, copies links and pictures out of it, and can then ask
 * whether a slot holds a picture.
 */
#include "game/remote/promotion_view_copy.hpp"

#include "engine/core/errors.hpp"
#include "game/remote/custom_cross_promotional_reference_container.hpp"
#include "game/remote/custom_prmotional_list_no.hpp"

void choosePromotionList(int customPrmotionalListNo, int& listNoToGo) {
    if (customPrmotionalListNo >= 0 && customPrmotionalListNo < kPromotionListCount) listNoToGo = customPrmotionalListNo;
}

JsonParsing& promotionCatalogue(int listNo) {
    auto* container = CustomCrossPromotionalReferenceContainer::Instance();
    if (container == nullptr) throw tw::SceneSetupError("no CustomCrossPromotionalReferenceContainer in the loaded scenes");
    return container->catalogue(listNo);
}

void copyLinksAndPictures(const JsonParsing& catalogue, std::array<std::string, 5>& links, std::vector<tw::Ref<tw::Image>>& slots) {
    // gameUrl counts from 1 and the array from 0, so link 1 lands in links[0] and link 5 in
    // links[4].
    for (int n = 1; n <= 5; ++n) links[static_cast<std::size_t>(n - 1)] = catalogue.gameUrl(n);
    for (std::size_t i = 0; i < catalogue.GameImageArray.size() && i < slots.size(); ++i) {
        // A missing image on either side skips this index only; later slots are still copied.
        if (!slots[i] || !catalogue.GameImageArray[i]) continue;
        slots[i]->sprite = catalogue.GameImageArray[i]->sprite;
    }
}

bool holdsPicture(const std::vector<tw::Ref<tw::Image>>& slots, std::size_t index) {
    return index < slots.size() && slots[index] && !slots[index]->sprite.empty();
}
