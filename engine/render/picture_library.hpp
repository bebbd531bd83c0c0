#pragma once
// Pictures of the game's packaged resources, loaded from files under one root folder (the
// content resources folder) and kept once loaded. Only relative paths of plain names inside the
// root are accepted: no absolute paths, no "..", nothing that leads outside through a link.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/picture.hpp"

namespace tw {

class Engine;

class PictureLibrary {
public:
    explicit PictureLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    /// True when `resourcePath` is a non-empty relative path whose parts are plain names
    /// (no root, no "." or "..", no backslashes).
    static bool acceptablePath(std::string_view resourcePath);

    /// The picture at `resourcePath` under the root: that file, or, for a path without an
    /// extension, the same path with ".png" or ".jpg" added. Loaded once and then shared.
    /// Throws SceneSetupError when the path is refused, no such file exists under the root, or
    /// the file is not a picture (or has more than `maxPixels` pixels).
    std::shared_ptr<const Picture> load(std::string_view resourcePath);
    /// Keeps `picture` (a picture made at run time, a download for instance) under
    /// `resourcePath`, so that images naming that path draw it; replaces what was kept there.
    /// Throws SceneSetupError when the path is refused.
    void add(std::string_view resourcePath, std::shared_ptr<const Picture> picture);

    /// The largest picture accepted: 4096 x 4096 pixels.
    static constexpr std::size_t maxPixels = std::size_t{4096} * 4096;

private:
    std::filesystem::path resolve(std::string_view resourcePath) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> cache_;
};

/// The engine's picture library; when none was provided, one rooted at the folder "resources"
/// of the content folder (findContentDir) is made on first use.
PictureLibrary& pictureLibrary(Engine& engine);

}  // namespace tw
