#pragma once
// The cross-promotion files on the studio's web server: the links file, the names-and-
// descriptions file and the house-ad file. Each is one JSON object whose values are strings; a
// missing key leaves that value empty, and keys this version does not know are ignored.
//
// Reading is strict about shape: text that is not JSON, a root that is not an object, or a known
// key holding anything but a string makes the whole file unreadable (nothing of it is used).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Store links of promoted games 1 to 4 ("Gameurl1" ... "Gameurl4").
struct PromotionLinksFile {
    std::array<std::string, 4> Gameurl;
};

/// Names and descriptions of promoted games 1 to 4 ("GameName1" ..., "GameDesc1" ...).
struct PromotionNamesFile {
    std::array<std::string, 4> GameName;
    std::array<std::string, 4> GameDesc;
};

/// The house ad: the first promoted game and the alternative shown when this app is that game.
struct HouseAdFile {
    std::string FirstGameBundleID;
    std::string Gameurl1;
    std::string Gameurl2;
};

/// Reads a links file; nothing when unreadable, with the reason in `error` when given.
std::optional<PromotionLinksFile> parsePromotionLinks(std::string_view text, std::string* error = nullptr);
/// Reads a names-and-descriptions file; nothing when unreadable.
std::optional<PromotionNamesFile> parsePromotionNames(std::string_view text, std::string* error = nullptr);
/// Reads a house-ad file; nothing when unreadable.
std::optional<HouseAdFile> parseHouseAd(std::string_view text, std::string* error = nullptr);

/// The three kinds of promotion file.
enum class PromotionFileKind { Links, NamesAndDescriptions, HouseAd };

/// One key of a promotion file; `isLink` for store links (opened only as http, https or market).
struct PromotionFileKey {
    std::string key;
    bool isLink = false;
};
/// The keys a file of `kind` holds, in the file's order.
std::vector<PromotionFileKey> promotionFileKeys(PromotionFileKind kind);

/// Reads `text` as a file of `kind`; the reason in `error` when it is unreadable.
bool readablePromotionFile(PromotionFileKind kind, std::string_view text, std::string* error = nullptr);
