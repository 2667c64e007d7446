#pragma once

#include "data/tables.h"
#include "progression/path.h"
#include "search/settings.h"
#include "search/voicing.h"
#include "symbol/symbolchord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// One chord of a progression as typed: "Dm7", or "Dm7=x5756x" pinned.
struct ProgressionEntry {
    std::string symbol;               // as typed
    std::optional<std::string> shape; // after "=", its quotes taken off
};

struct ProgressionParse {
    std::vector<ProgressionEntry> entries;
    std::string error; // empty when it reads
};

// Where a word of a progression's text lies: [begin, end).
struct ProgressionWord {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool closed = true; // false when a quote in it runs to the end of the text
};

// The words of `text` as parseProgression splits them.
std::vector<ProgressionWord> progressionWords(std::string_view text);

// Chord symbols separated by spaces; "|" bar lines are ignored. A shape after
// "=" may be quoted with '"' to hold spaces: Dm7="x 5 7 5 6 x".
ProgressionParse parseProgression(std::string_view text);

struct ProgressionChord {
    std::string symbol; // as typed
    SymbolChord chord;
    SearchSettings settings;        // what its candidates were searched with
    std::vector<Voicing> voicings;  // every candidate, in search order
    std::optional<std::size_t> pin; // index into voicings
};

struct Progression {
    enum class Problem {
        None,
        UnreadableSymbol,
        UnreadableShape,
        PinNotFound,
        NoVoicing,
        TooMany,
        TooComplex
    };

    std::vector<ProgressionChord> chords;
    Problem problem = Problem::None;
    std::size_t problemChord = 0; // 0-based
    std::string message;          // what is wrong, naming the chord and its place

    // Each chord's candidates: every voicing, or only the pinned one.
    Candidates candidates() const;
};

// The settings a chord's candidates are searched with: `base` without its
// melody note and bass filters, then what the symbol sets. A slash bass a
// major 7th above the root switches off "no root above major 7th".
SearchSettings chordSettings(const SymbolChord& chord, const SearchSettings& base);

// Reads every symbol and shape and searches every chord's voicings (each
// distinct chord once), stopping at the first chord that goes wrong; then
// refuses a progression whose path would take too long to find.
Progression prepareProgression(const std::vector<ProgressionEntry>& entries,
                               const SearchSettings& base, const ChordTable& chords,
                               const MutingPatterns& patterns);

} // namespace tavrin
