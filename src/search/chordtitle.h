#pragma once

#include "data/tables.h"
#include "search/settings.h"

#include <bitset>
#include <string>
#include <string_view>

namespace tavrin {

// The name a chord box or sheet shows for a search: the key then the
// table's chord name ("Cmaj", "Ebm7") when the selected tones are exactly the
// ones `skeleton` selects; otherwise, the tones having been set by hand, the
// key and the degrees of the selected tones ("C (R 3 5 b7)"), or the key
// alone when none is selected.
std::string chordTitle(int key, std::string_view chordName, const Skeleton& skeleton,
                       const std::bitset<ToneCountPerOctave>& tones);

// The key and the degrees of `tones`, for tones chosen without a chord.
std::string degreeTitle(int key, const std::bitset<ToneCountPerOctave>& tones);

// A sheet's title line: the chord's title and, in a few words, the settings
// that shaped the list ("Cmaj, max 4 frets, no doubling, standard muting").
std::string sheetTitle(std::string_view chordTitle, const SearchSettings& settings);

} // namespace tavrin
