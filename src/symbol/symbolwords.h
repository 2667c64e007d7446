#pragma once

#include <bitset>
#include <span>
#include <string_view>

namespace tavrin {

using ToneSet = std::bitset<12>;

// What one word of a chord symbol does to the tones read so far, semitones
// above the root. A symbol starts as the major triad 0 4 7; its words are
// applied in the order written: first `removes`, then `adds`.
struct SymbolWord {
    std::span<const std::string_view> spellings;
    ToneSet removes;
    ToneSet adds;
    // Added too, but optional: the 9th under an 11th, the 9th and 11th under
    // a 13th. The 11th is left out over a major third, which it would clash
    // with.
    ToneSet implies;
    // An alteration (b9, #11, alt ...): counted by `removesBesideAlteration`.
    bool alteration = false;
    // Removed when another alteration is written too: a b13 beside an
    // altered 9th or 5th takes the fifth's place, alone it sounds with it.
    ToneSet removesBesideAlteration;
};

// Every word a symbol may hold after its root, in no particular order: the
// reader takes the longest spelling that matches.
std::span<const SymbolWord> symbolWords();

} // namespace tavrin
