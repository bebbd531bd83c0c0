/*
 * Finds pictures under a root folder, decodes them and shares each one through a cache. A path is
 * checked as text first, then looked up in the cache, and only then resolved on disk, so pictures
 * put in with add are found before files of the same path.
 */
#include "engine/render/picture_library.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scenefile/content_dir.hpp"

namespace tw {

namespace fs = std::filesystem;

bool PictureLibrary::acceptablePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.find('\\') != std::string_view::npos ||
        resourcePath.find('\0') != std::string_view::npos)
        return false;
    const fs::path p{std::string(resourcePath)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // A trailing slash yields an empty last part, so "a/" is refused too.
    for (const fs::path& part : p)
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

fs::path PictureLibrary::resolve(std::string_view resourcePath) const {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(root_, ec);
    if (ec) return {};
    const fs::path base = root / std::string(resourcePath);
    std::vector<fs::path> candidates{base};
    if (!base.has_extension()) {
        candidates.push_back(fs::path(base).concat(".png"));
        candidates.push_back(fs::path(base).concat(".jpg"));
    }
    // The exact name is tried first, then .png, then .jpg; an empty result means nothing was
    // found.
    for (const fs::path& c : candidates) {
        const fs::path real = fs::weakly_canonical(c, ec);
        if (ec || !fs::is_regular_file(real, ec)) continue;
        // A link may point elsewhere: the file itself must lie under the root.
        auto [rootEnd, realIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (rootEnd == root.end()) return real;
    }
    return {};
}

std::shared_ptr<const Picture> PictureLibrary::load(std::string_view resourcePath) {
    if (!acceptablePath(resourcePath)) throw SceneSetupError("refused resource path \"" + std::string(resourcePath) + "\"");
    if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
    const fs::path file = resolve(resourcePath);
    if (file.empty()) throw SceneSetupError("picture \"" + std::string(resourcePath) + "\" (no such resource)");
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto picture = std::make_shared<Picture>();
    if (const std::string why = decodePicture(bytes, *picture, maxPixels); !why.empty())
        throw SceneSetupError("picture \"" + std::string(resourcePath) + "\": " + why);
    // The key is the path as requested, so "a" and "a.png" are kept separately even when both lead
    // to one file. Failures throw before this point and are tried again next time.
    cache_.emplace(std::string(resourcePath), picture);
    return picture;
}

void PictureLibrary::add(std::string_view resourcePath, std::shared_ptr<const Picture> picture) {
    if (!acceptablePath(resourcePath)) throw SceneSetupError("refused resource path \"" + std::string(resourcePath) + "\"");
    // Whoever already holds the replaced picture keeps the old one.
    cache_.insert_or_assign(std::string(resourcePath), std::move(picture));
}

PictureLibrary& pictureLibrary(Engine& engine) {
    if (PictureLibrary* lib = engine.service<PictureLibrary>()) return *lib;
    auto lib = std::make_shared<PictureLibrary>(findContentDir().value_or(fs::path("content")) / "resources");
    engine.provide<PictureLibrary>(lib);
    return *lib;
}

}  // namespace tw
