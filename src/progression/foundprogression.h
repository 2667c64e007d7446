#pragma once

#include "data/tables.h"
#include "progression/path.h"
#include "progression/progression.h"
#include "search/settings.h"
#include "search/spelling.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// A progression as typed, searched, and its best path: what the progression
// window shows, exports and plays.
struct FoundProgression {
    Progression progression; // a problem when the text is empty or does not read
    ProgressionPath path;    // only when there is no problem
    int easeWeight = 0;      // in hundredths: what each chord's ease adds to the cost

    bool found() const { return progression.problem == Progression::Problem::None; }
    // The voicing the path chose for chord `chord`.
    const Voicing& voicing(std::size_t chord) const;
    std::vector<Voicing> voicings() const;
};

// What the window's chord symbols read and search from `settings`: the
// guitar and the filters. Key, tones, melody and bass are the symbols' own.
SearchSettings progressionBase(SearchSettings settings);

// Reads `text` (see parseProgression), searches each chord on `base` and
// finds the best path, each chord's ease counting `easeWeight` hundredths.
// The messages are tavrin-find's.
FoundProgression findProgression(std::string_view text, const SearchSettings& base,
                                 const Tables& tables, int easeWeight = 0);
// The same for the chords already read from the text.
FoundProgression findProgression(const std::vector<ProgressionEntry>& entries,
                                 const SearchSettings& base, const Tables& tables,
                                 int easeWeight = 0);

// A voicing of a chord, as an index into its voicings, and the least cost of
// a path through it.
struct RankedVoicing {
    std::size_t index = 0;
    Cost cost = 0;
};

// Every voicing of chord `chord`, the cheapest path through it first while
// the other chords keep their pins; ties in search order.
std::vector<RankedVoicing> rankedVoicings(const FoundProgression& found, std::size_t chord,
                                          const Instrument& instrument);

// `text` with the word of chord `chord` pinned to `voicing`: "Dm7=x5756x",
// or quoted with spaces when a fret takes two digits. Bar lines and spacing
// stay as typed.
std::string pinnedText(std::string_view text, std::size_t chord, const Voicing& voicing);

// What chord `chord`'s tones spell against: its line of the chord table, or
// its own tones.
ChordSpelling chordSpelling(const ProgressionChord& chord, const ChordTable& chords);

// The chords' symbols as typed, a space apart, without their pins.
std::string symbolsText(const Progression& progression);

} // namespace tavrin
