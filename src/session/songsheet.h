#pragma once

#include "board/sheet.h"
#include "session/progressionsheet.h"
#include "song/foundsong.h"

namespace tavrin {

// The song's chord sheet: its title, then the chosen boxes in order of first
// appearance, each titled with the chord's name.
SheetInput songSheet(const FoundSong& found, const SearchSettings& base, const ChordTable& chords,
                     const PathBoxStyle& style, Paper paper);

} // namespace tavrin
