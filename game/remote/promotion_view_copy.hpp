#pragma once
// What the cross-promotion views share: choosing their list, and copying links and pictures from
// the list's catalogue. Views hold copies, not references: what reaches the catalogue later is
// seen only at the view's next copy.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "game/remote/json_parsing.hpp"

/// The list a view uses: `listNoToGo` takes `customPrmotionalListNo` when that names a list (0
/// or 1); any other value leaves it as it was.
void choosePromotionList(int customPrmotionalListNo, int& listNoToGo);

/// The catalogue of list `listNo` through the reference container; throws SceneSetupError when
/// there is no container or no catalogue for that list.
JsonParsing& promotionCatalogue(int listNo);

/// Copies the catalogue's five links into `links` and the picture of every catalogue slot into
/// the own slot of the same index (own slots beyond the catalogue's, or missing, stay as they are).
void copyLinksAndPictures(const JsonParsing& catalogue, std::array<std::string, 5>& links, std::vector<tw::Ref<tw::Image>>& slots);

/// True when own slot `index` exists and holds a picture.
bool holdsPicture(const std::vector<tw::Ref<tw::Image>>& slots, std::size_t index);
