#pragma once

#include "symbol/symbolwords.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// A chord symbol as read, before it is matched with the chord table:
// "F#m7b5/E" is root 6, quality "m7b5", tones 0 3 6 10, bass 4.
struct ChordSymbol {
    int root = 0;         // pitch class, C = 0
    std::string rootText; // as written: "F#", "Gb", "G♭"
    std::string quality;  // the text between the root and the bass
    ToneSet tones;        // semitones above the root, the bass not included
    // The tones an unmatched symbol leaves optional: an unaltered fifth
    // (except in a power chord) and the 9th and 11th an 11th or 13th implies.
    ToneSet optional;
    std::optional<int> bass; // pitch class of the note after "/"
};

// Why a symbol could not be read: `position` is the byte where reading
// stopped, `message` says what is wrong there, quoting the rest of the text
// as messages quote values (escaped, cut short).
struct SymbolError {
    std::size_t position = 0;
    std::string message;
};

struct SymbolParse {
    std::optional<ChordSymbol> symbol;
    SymbolError error;
};

// Reads a symbol: a root (A to G, then #, b, ♯ or ♭), the words of
// symbolWords() in a row or in one pair of parentheses, separated there by
// commas or spaces if you like, and an optional "/" and bass note.
SymbolParse parseSymbol(std::string_view text);

// The symbol written in ASCII, as a terminal shows it anywhere: ♯ as #, ♭ as
// b, Δ as maj, ° as dim, ø as m7b5. It reads as the same chord.
std::string asciiSymbol(std::string_view text);

} // namespace tavrin
