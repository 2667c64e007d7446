#pragma once

#include "data/tables.h"
#include "search/naming.h"
#include "search/settings.h"
#include "symbol/symbol.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tavrin {

// What a symbol sets in a search: the key, the chord of the table it is (if
// any), the tones and essential tones, and the bass.
struct SymbolChord {
    int key = 0;
    std::optional<std::size_t> chord; // index in the chord table
    ToneSet tones;                    // the bass included
    ToneSet essential;
    int bassTone = AnyTone;        // a tone above the key, or AnyTone
    bool bassOutsideChord = false; // the bass was added to the chord's tones

    // The chord of the table, as it is in the table.
    bool isTableChord() const { return chord && !bassOutsideChord; }
};

// Matches the symbol, without its bass, with the chord table: the chord with
// exactly its tones lends its essential tones; of several, the one named as
// the symbol's quality, else the first. No chord: every tone but the
// symbol's optional ones is essential, as with a symbol whose essentials are
// its own ("A2"). A bass outside the chord is added as
// an essential tone.
SymbolChord matchSymbol(const ChordSymbol& symbol, const ChordTable& chords);

// Sets what the symbol sets, leaving every other setting as it was.
void applySymbolChord(const SymbolChord& chord, SearchSettings& settings);

// `name` ("Cmaj7/E", a key, a chord of the table and maybe a bass) when it
// reads back as a symbol with the chord's tones in that key and that bass.
std::optional<std::string> symbolForName(const std::string& name, int key, const Skeleton& skeleton,
                                         int bassPitch);

// A line of --name and the window's shape tool: the name, two spaces and its
// symbol, or "-" when the name does not read back as the chord ("Am7  Am7").
std::string nameLine(const ShapeName& name, const ChordTable& chords);

} // namespace tavrin
