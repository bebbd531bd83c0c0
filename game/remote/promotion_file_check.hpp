#pragma once
// The designers' check of a promotion file about to be uploaded.
#include <string>
#include <string_view>
#include <vector>

#include "game/remote/promotion_files.hpp"

/// One finding of checkPromotionFile.
struct PromotionFileProblem {
    bool error = true;
    std::string message;  // names the key: "\"Gameurl3\": empty link"
};

/// Errors: everything the file's reader refuses, and links that the game would refuse to open
/// (not http, https or market). Warnings: known keys left out, empty links and keys this version
/// does not know (likely typos). Empty when the file is fine.
std::vector<PromotionFileProblem> checkPromotionFile(PromotionFileKind kind, std::string_view text);
