// Appending to arrays that may be missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/util/array_extentions.hpp"

namespace {

TEST(ArrayExtentionsTest, AddReturnsANewArrayWithTheItemLast) {
    const std::vector<std::string> three{"a", "b", "c"};
    EXPECT_EQ(ArrayExtentions::Add(three, std::string("d")), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The source array keeps its three items; the fourth exists in the returned copy alone.
    EXPECT_EQ(three.size(), 3u);
    // A null array counts as an empty one, so both calls below give an array holding just 7.
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(ArrayExtentions::Add(missing, 7), std::vector<int>{7});
    EXPECT_EQ(ArrayExtentions::Add(std::vector<int>{}, 7), std::vector<int>{7});
}

}  // namespace
