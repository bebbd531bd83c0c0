/*
 * Checks a promotion file in two stages: first with the game's own reader, then key by key for
 * problems the reader lets pass. Findings come in the order of the known keys, followed by the
 * unknown ones.
 */
#include "game/remote/promotion_file_check.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/link_opener.hpp"

std::vector<PromotionFileProblem> checkPromotionFile(PromotionFileKind kind, std::string_view text) {
    std::string error;
    // An unreadable file yields this single error. Passing it is what allows the second parse and
    // the string reads below to go unchecked.
    if (!readablePromotionFile(kind, text, &error)) return {{true, error}};
    // Readable: a JSON object whose known keys hold strings.
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const std::vector<PromotionFileKey> keys = promotionFileKeys(kind);
    std::vector<PromotionFileProblem> problems;
    for (const PromotionFileKey& k : keys) {
        const auto it = root.find(k.key);
        if (it == root.end()) {
            problems.push_back({false, "\"" + k.key + "\": missing (the game shows it empty)"});
            continue;
        }
        // Names, descriptions and the bundle ID may hold any text, so for them only a missing key
        // is reported.
        if (!k.isLink) continue;
        const std::string link = it->get<std::string>();
        if (link.empty()) {
            problems.push_back({false, "\"" + k.key + "\": empty link"});
        } else if (const std::string why = tw::checkLink(link); !why.empty()) {
            problems.push_back({true, "\"" + k.key + "\": " + why});
        }
    }
    // The reader looks up only the keys it knows, so a misspelt "GameUrl1" would pass it
    // unnoticed; this loop reports it.
    for (const auto& [key, value] : root.items()) {
        const bool known = std::any_of(keys.begin(), keys.end(), [&key](const PromotionFileKey& k) { return k.key == key; });
        if (!known) problems.push_back({false, "\"" + key + "\": unknown key (ignored)"});
    }
    return problems;
}
