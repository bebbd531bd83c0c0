// libFuzzer target for the three cross-promotion files the game reads from a server (links,
// names and descriptions, house ad). For every input and every kind: reading never crashes,
// throws or leaks; what was read, written back as JSON, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/remote/promotion_files.hpp"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto links = parsePromotionLinks(text, &error)) {
        require(readablePromotionFile(PromotionFileKind::Links, text));
        nlohmann::json j;
        for (int i = 0; i < 4; ++i) j["Gameurl" + std::to_string(i + 1)] = links->Gameurl[static_cast<std::size_t>(i)];
        const std::string again = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        auto reread = parsePromotionLinks(again);
        require(reread && reread->Gameurl == links->Gameurl);
    } else {
        require(!error.empty());
    }
    if (auto names = parsePromotionNames(text)) {
        nlohmann::json j;
        for (int i = 0; i < 4; ++i) {
            j["GameName" + std::to_string(i + 1)] = names->GameName[static_cast<std::size_t>(i)];
            j["GameDesc" + std::to_string(i + 1)] = names->GameDesc[static_cast<std::size_t>(i)];
        }
        auto reread = parsePromotionNames(j.dump());
        require(reread && reread->GameName == names->GameName && reread->GameDesc == names->GameDesc);
    }
    if (auto house = parseHouseAd(text)) {
        const nlohmann::json j{{"FirstGameBundleID", house->FirstGameBundleID}, {"Gameurl1", house->Gameurl1}, {"Gameurl2", house->Gameurl2}};
        auto reread = parseHouseAd(j.dump());
        require(reread && reread->FirstGameBundleID == house->FirstGameBundleID && reread->Gameurl1 == house->Gameurl1 &&
                reread->Gameurl2 == house->Gameurl2);
    }
    return 0;
}
