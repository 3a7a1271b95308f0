#pragma once

#include <filesystem>

namespace content {

// The content folder the game reads (its data/ holds the configuration files, its sounds/ the
// clips, its fonts/ the fonts): `given` when it is not empty; else the installed folder
// ../share/merge-battle beside `executableDirectory` when it holds data/; else the source tree's
// content folder, for developers running from the build tree.
std::filesystem::path FindContentDirectory(const std::filesystem::path& given,
                                           const std::filesystem::path& executableDirectory);

}  // namespace content
