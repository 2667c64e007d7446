#pragma once

#include "board/sheet.h"
#include "progression/foundprogression.h"

namespace tavrin {

// How the path's boxes are drawn.
struct PathBoxStyle {
    bool leftHanded = false;
    bool notesBelow = false; // note names under the strings
};

// Chord `chord` of the path as a chord box titled with its symbol.
ChordBoxInput pathBox(const FoundProgression& found, std::size_t chord, const ChordTable& chords,
                      const PathBoxStyle& style);

// The path as a sheet of chord boxes in order, titled with the symbols and
// the settings.
SheetInput pathSheet(const FoundProgression& found, const SearchSettings& base,
                     const ChordTable& chords, const PathBoxStyle& style, Paper paper);

} // namespace tavrin
