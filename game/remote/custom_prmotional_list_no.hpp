#pragma once
// The two independent cross-promotion lists; views and the reference container index by it.

enum class CustomPrmotionalListNo { ListNo1 = 0, ListNo2 = 1 };

/// The number of promotion lists.
inline constexpr int kPromotionListCount = 2;
