#pragma once

#include "song/songreader.h"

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

} // namespace tavrin
