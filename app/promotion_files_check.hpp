#pragma once
// The cross-promotion part of `tidewater check`: the shipped example catalogue of the content
// folder (studio/crosspromo: links.json, names.json, housead.json and the pictures), or one file
// a designer is about to upload (`--promotion-links`, `--promotion-names`, `--house-ad`).
#include <filesystem>
#include <iosfwd>

#include "game/remote/promotion_file_check.hpp"

namespace tw {

struct PromotionCheck {
    bool found = true;     // false when there was nothing to check
    bool readable = true;  // false when a file could not be read at all
    int errors = 0;
    int warnings = 0;
};

/// Checks `file` as a promotion file of `kind` and writes each finding as "FILE: message",
/// warnings as "FILE: warning: message".
PromotionCheck checkPromotionFileAt(const std::filesystem::path& file, PromotionFileKind kind, std::ostream& out);

/// Checks the shipped catalogue in `content`/studio/crosspromo: the three files and every PNG
/// below it (each must decode). Without that folder nothing is checked (`found` false).
PromotionCheck checkShippedPromotion(const std::filesystem::path& content, std::ostream& out);

}  // namespace tw
