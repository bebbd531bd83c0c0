#pragma once
// Where the game's content (scenes, templates, configuration, assets) lives. Every part of the
// game that reads content finds the folder here.
#include <filesystem>
#include <optional>

namespace tw {

/// Makes findContentDir answer `dir` from now on (the --content option); an empty path clears it.
void setContentDir(std::filesystem::path dir);

/// The content folder: the one set with setContentDir, else $TIDEWATER_CONTENT, else ./content,
/// else <folder of the executable>/../../../content (a build tree's build/<preset>/<target>/),
/// else the source tree's content/ that the build was made from. The first two are answered as
/// given, existing or not; the others only when they exist.
/// Null when there is none.
std::optional<std::filesystem::path> findContentDir();

}  // namespace tw
