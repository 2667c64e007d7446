#pragma once

#include <filesystem>

namespace tavrin {

// The directory that holds the running executable.
std::filesystem::path programDirectory();

// Where the programs read chords.txt, muting.txt and tunings.txt: the program's own
// directory when it holds them (a user may keep edited copies there), else
// the installed share directory, ../share/tavrin beside it.
std::filesystem::path dataDirectory(const std::filesystem::path& programDir);

} // namespace tavrin
