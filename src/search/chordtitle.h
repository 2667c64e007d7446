#pragma once

#include "data/tables.h"
#include "search/settings.h"
#include "search/spelling.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// The chord a search's tones make, essential marks aside: `chosen` (the
// chord picked in the list or by --chord) when its tones are exactly the
// selected ones, else the first chord of the table that has exactly them;
// no chord name when none has.
ChordSpelling searchChord(int key, const std::bitset<ToneCountPerOctave>& tones,
                          const ChordTable& chords, std::optional<std::size_t> chosen);

// The name a chord box or sheet shows for a search, in the window and in
// tavrin-find alike: the root (see rootName) and the chord's name ("Cmaj",
// "Ebm7"), or, when no chord has the tones, the root and their degrees
// ("C (R 3 5 b7 7)"), or the root alone when none is selected.
std::string chordTitle(const ChordSpelling& chord);

// The root and the degrees of the chord's tones, for tones no chord has.
std::string degreeTitle(const ChordSpelling& chord);

// The guitar in a few words when it is not plain standard tuning: the
// tuning's name unless standard, then the capo ("DADGAD, capo 2"); else empty.
std::string instrumentTitle(const Instrument& instrument);

// A sheet's title line: the chord's title and, in a few words, the settings
// that shaped the list ("Cmaj, max 4 frets, no doubling, standard muting").
std::string sheetTitle(std::string_view chordTitle, const SearchSettings& settings);

} // namespace tavrin
