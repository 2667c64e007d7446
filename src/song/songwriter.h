#pragma once

#include "song/songreader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// `text`, the song `song` was read from, with a define line for each chord
// the song does not define itself, in order of first appearance, after the
// song's opening run of directives, comments and blank lines; every other
// byte as it was. `voicings` holds one voicing for each of song.chords.
std::string songWithDefines(std::string_view text, const Song& song,
                            const std::vector<Voicing>& voicings, bool withFingers);

// Why the song `written` cannot be written: past MaxSongBytes, the reader
// would refuse it back. Nothing when it can.
std::optional<std::string> writtenSongError(std::string_view written);

} // namespace tavrin
