#pragma once

#include "symbol/symbolwords.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrin {

// A chord symbol as read, before it is matched with the chord table:
// "F#m7b5/E" is root 6, quality "m7b5", tones 0 3 6 10, bass 4.
struct ChordSymbol {
    int root = 0;         // pitch class, C = 0
    std::string rootText; // as written: "F#", "Gb", "G♭", "Fis"
    std::string rootName; // in English and ASCII: "F#", "Gb", "Gb", "F#"
    std::string quality;  // the text between the root and the bass
    ToneSet tones;        // semitones above the root, the bass not included
    // The tones an unmatched symbol leaves optional: an unaltered fifth
    // (except in a power chord) and the 9th and 11th an 11th or 13th implies.
    ToneSet optional;
    std::optional<int> bass; // pitch class of the note after "/"
    // The essential tones are the tones but the optional ones, whatever the
    // chord table says: a "2" chord leaves its major third optional.
    bool essentialsAsWritten = false;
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

// How note names are read. German: H is B and a lone B is Bb ("Bb" stays
// Bb). Automatic: German when the symbol writes H as its root or bass.
enum class NoteNames { English, German, Automatic };

// Reads a symbol: a root (A to G, then #, b, ♯ or ♭), the words of
// symbolWords() in a row or in one pair of parentheses, separated there by
// a comma or spaces if you like, and an optional "/" and bass note. Roots and
// basses spelled Cis, Es, As ... are read in every mode when the English
// reading fails ("Asus4" is A sus4, "As7" A♭7). Trailing spaces are ignored.
// A word that repeats or contradicts an earlier one is refused.
SymbolParse parseSymbol(std::string_view text, NoteNames names = NoteNames::English);

// "english", "german", "auto": as --note-names and the settings write them.
std::string_view noteNamesName(NoteNames names);
std::optional<NoteNames> parseNoteNames(std::string_view name);

// Whether the symbol writes H as its root or its bass ("H7", "C/H"; not the
// h of "Ch7").
bool writesGermanH(std::string_view symbol);

// The names `wanted` stands for over all of `symbols`: Automatic is German
// when one of them writes H, else English.
NoteNames noteNamesFor(NoteNames wanted, std::span<const std::string> symbols);

// Whether `wanted` is Automatic and reads `symbols` with German names: when
// a front end says so.
bool readsGermanAutomatically(NoteNames wanted, std::span<const std::string> symbols);

// What a front end says when Automatic reads German names.
inline constexpr std::string_view GermanNamesNotice =
    "reading H as B and B as Bb (German note names)";

// The symbol written in ASCII, as a terminal shows it anywhere: ♯ as #, ♭ as
// b, Δ as maj, ° as dim, ø as m7b5. It reads as the same chord.
std::string asciiSymbol(std::string_view text);

} // namespace tavrin
