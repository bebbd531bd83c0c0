/*
 * Reads the three kinds of promotion file through one shared path. keysOf lists, for each file
 * type, the keys and the member each one fills; parseFile gets the JSON object from readObject and
 * lets readKeys write through that list. promotionFileKeys draws on the same lists, so the
 * designers' check and the reader cannot disagree about the known keys.
 */
#include "game/remote/promotion_files.hpp"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

/// A file's known keys and where each one's text goes.
struct KeyTarget {
    std::string key;
    // Points into the object given to keysOf, which has to stay in place while the list is in use.
    std::string* target;
    bool isLink;
};

std::optional<Json> readObject(std::string_view text, std::string* error) {
    // Depth is bounded by what the parser accepts: these files are flat objects.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    // Exceptions are turned off in the parse call, so a syntax error shows up as a discarded value
    // instead.
    if (root.is_discarded()) {
        if (error) *error = "not a JSON text";
        return std::nullopt;
    }
    if (!root.is_object()) {
        if (error) *error = "the file is not a JSON object";
        return std::nullopt;
    }
    return root;
}

// A missing key leaves its target untouched, while any value that is not a string, null included,
// stops the reading. For "Gameurl3": 7 the message is "Gameurl3": expected a string, found number.
// Targets handled before the stop are already written, so the caller has to drop the file on
// false.
bool readKeys(const Json& root, const std::vector<KeyTarget>& keys, std::string* error) {
    for (const KeyTarget& k : keys) {
        const auto it = root.find(k.key);
        if (it == root.end()) continue;
        if (!it->is_string()) {
            if (error) *error = "\"" + k.key + "\": expected a string, found " + std::string(it->type_name());
            return false;
        }
        *k.target = it->get<std::string>();
    }
    return true;
}

// Has no general definition: a new file type needs its own specialization before parseFile can
// read it.
template <class File>
std::vector<KeyTarget> keysOf(File& f);

template <>
std::vector<KeyTarget> keysOf(PromotionLinksFile& f) {
    std::vector<KeyTarget> keys;
    // Keys count from 1 and the members from 0, so "Gameurl1" fills Gameurl[0].
    for (int i = 0; i < 4; ++i) keys.push_back({"Gameurl" + std::to_string(i + 1), &f.Gameurl[i], true});
    return keys;
}

template <>
std::vector<KeyTarget> keysOf(PromotionNamesFile& f) {
    std::vector<KeyTarget> keys;
    for (int i = 0; i < 4; ++i) keys.push_back({"GameName" + std::to_string(i + 1), &f.GameName[i], false});
    for (int i = 0; i < 4; ++i) keys.push_back({"GameDesc" + std::to_string(i + 1), &f.GameDesc[i], false});
    return keys;
}

template <>
std::vector<KeyTarget> keysOf(HouseAdFile& f) {
    return {{"FirstGameBundleID", &f.FirstGameBundleID, false}, {"Gameurl1", &f.Gameurl1, true}, {"Gameurl2", &f.Gameurl2, true}};
}

template <class File>
std::optional<File> parseFile(std::string_view text, std::string* error) {
    const std::optional<Json> root = readObject(text, error);
    if (!root) return std::nullopt;
    File file;
    // The list points into the local file and is gone before the file is returned, so no pointer
    // to it is left behind.
    if (!readKeys(*root, keysOf(file), error)) return std::nullopt;
    return file;
}

}  // namespace

std::optional<PromotionLinksFile> parsePromotionLinks(std::string_view text, std::string* error) {
    return parseFile<PromotionLinksFile>(text, error);
}

std::optional<PromotionNamesFile> parsePromotionNames(std::string_view text, std::string* error) {
    return parseFile<PromotionNamesFile>(text, error);
}

std::optional<HouseAdFile> parseHouseAd(std::string_view text, std::string* error) { return parseFile<HouseAdFile>(text, error); }

std::vector<PromotionFileKey> promotionFileKeys(PromotionFileKind kind) {
    // The three empty files exist only to give keysOf something to point into.
    std::vector<KeyTarget> targets;
    PromotionLinksFile links;
    PromotionNamesFile names;
    HouseAdFile house;
    switch (kind) {
    case PromotionFileKind::Links: targets = keysOf(links); break;
    case PromotionFileKind::NamesAndDescriptions: targets = keysOf(names); break;
    case PromotionFileKind::HouseAd: targets = keysOf(house); break;
    }
    std::vector<PromotionFileKey> keys;
    // Only the key and the link flag are copied out, as the target pointers would dangle once this
    // function returns.
    for (const KeyTarget& t : targets) keys.push_back({t.key, t.isLink});
    return keys;
}

bool readablePromotionFile(PromotionFileKind kind, std::string_view text, std::string* error) {
    switch (kind) {
    case PromotionFileKind::Links: return parsePromotionLinks(text, error).has_value();
    case PromotionFileKind::NamesAndDescriptions: return parsePromotionNames(text, error).has_value();
    case PromotionFileKind::HouseAd: return parseHouseAd(text, error).has_value();
    }
    // Reached only when kind holds a value outside the three enumerators; error is then left
    // unset.
    return false;
}
