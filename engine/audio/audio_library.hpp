#pragma once
// The game's sounds, loaded from WAV files under one root folder (content/audio) and kept once
// loaded. A clip is asked for by name ("click": the file click.wav) or by resource path
// ("music/menu.wav"). Only relative paths of plain names inside the root are accepted: no
// absolute paths, no "..", nothing that leads outside through a link.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"

namespace tw {

class Engine;

class AudioLibrary {
public:
    explicit AudioLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    /// The clip called `nameOrPath`: that file under the root, or, without an extension, the
    /// same path with ".wav" added. Loaded once and then shared. Throws SceneSetupError when the
    /// path is refused, there is no such file or it is not a sound.
    std::shared_ptr<const AudioClip> load(std::string_view nameOrPath);

private:
    std::filesystem::path resolve(std::string_view nameOrPath) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
};

}  // namespace tw
