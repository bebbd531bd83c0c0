#include "engine/audio/audio_library.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/render/picture_library.hpp"

namespace tw {

namespace fs = std::filesystem;

fs::path AudioLibrary::resolve(std::string_view nameOrPath) const {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(root_, ec);
    if (ec) return {};
    fs::path file = root / std::string(nameOrPath);
    if (!file.has_extension()) file += ".wav";
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec || !fs::is_regular_file(real, ec)) return {};
    // A link may point elsewhere: the file itself must lie under the root.
    const auto [rootEnd, realIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return rootEnd == root.end() ? real : fs::path{};
}

std::shared_ptr<const AudioClip> AudioLibrary::load(std::string_view nameOrPath) {
    // Resource paths follow the same rules for every kind of packaged asset.
    if (!PictureLibrary::acceptablePath(nameOrPath)) throw SceneSetupError("refused sound path \"" + std::string(nameOrPath) + "\"");
    if (auto it = cache_.find(nameOrPath); it != cache_.end()) return it->second;
    const fs::path file = resolve(nameOrPath);
    if (file.empty()) throw SceneSetupError("sound \"" + std::string(nameOrPath) + "\" (no such resource)");
    std::shared_ptr<const AudioClip> clip = loadWavFile(file, std::string(nameOrPath));
    cache_.emplace(std::string(nameOrPath), clip);
    return clip;
}

}  // namespace tw
