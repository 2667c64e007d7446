#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavrin {

using ToneSet = std::bitset<12>;

// Where in a symbol a word may be read.
enum class WordPlace : std::uint8_t {
    Anywhere,
    AfterRoot,          // "-" is minor only there, "5" a power chord only there
    AfterNumber,        // "-9", "+11": after 7, 9, 11 or 13, or in parentheses
    InParentheses,      // "(9)", "(11)", "(13)" add one tone
    OutsideParentheses, // "9", "11", "13" bring their seventh
};

// What part of the chord a word decides: two words that decide the same
// part contradict each other ("Cdimaug", "C5m", "C13b13", "Cø7b5", "Cdim77").
enum ChordPart : std::uint8_t {
    NoPart = 0,
    ThirdPart = 1,
    FifthPart = 2,
    ThirteenthPart = 4,
    SeventhPart = 8, // a plain 7, a diminished or a half-diminished seventh
};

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
    WordPlace place = WordPlace::Anywhere;
    std::uint8_t decides = NoPart; // ChordPart flags
    // Tones this word leaves optional whatever the chord table says: the
    // major third of a "2" chord, which guitarists often leave out.
    ToneSet leavesOptional;
};

// Every word a symbol may hold after its root, in no particular order: the
// reader takes the longest spelling that matches where it stands.
std::span<const SymbolWord> symbolWords();

} // namespace tavrin
