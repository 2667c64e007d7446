/*
 * Links a parsed chord symbol with the chord table and the search. matchSymbol finds a table row
 * with exactly the symbol's tones, works out the essential tones and adds a slash bass outside the
 * chord to both sets; applySymbolChord copies the result into SearchSettings; symbolForName keeps
 * a chord name only when it parses back to the same chord, which nameLine shows.
 */
#include "symbol/symbolchord.h"

namespace tavrin {

namespace {

std::optional<std::size_t> chordWithTones(const ChordSymbol& symbol, const ChordTable& chords)
{
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        if (chordTones(chords.skeletons[i]) != symbol.tones)
            continue;
        // Among rows with equal tones, one whose name matches the quality wins; otherwise the
        // first such row is used.
        if (chords.names[i] == symbol.quality)
            return i;
        if (!first)
            first = i;
    }
    return first;
}

int toneAbove(int pitch, int key)
{
    // Adding an octave keeps the result non-negative: bass E (4) over root F# (6) is 10 semitones
    // above.
    return (pitch - key + ToneCountPerOctave) % ToneCountPerOctave;
}

} // namespace

SymbolChord matchSymbol(const ChordSymbol& symbol, const ChordTable& chords)
{
    SymbolChord result{symbol.root, chordWithTones(symbol, chords), symbol.tones, {}, AnyTone,
                       false};
    // Table essentials are used unless nothing matched or the symbol marks its essentials as
    // written.
    result.essential = result.chord && !symbol.essentialsAsWritten
                           ? essentialTones(chords.skeletons[*result.chord])
                           : symbol.tones & ~symbol.optional;
    if (symbol.bass) {
        result.bassTone = toneAbove(*symbol.bass, symbol.root);
        const auto bass = static_cast<std::size_t>(result.bassTone);
        // A bass outside the chord becomes a tone and an essential one: "C/D" adds 2.
        if (!result.tones[bass]) {
            result.bassOutsideChord = true;
            result.tones.set(bass);
            result.essential.set(bass);
        }
    }
    return result;
}

void applySymbolChord(const SymbolChord& chord, SearchSettings& settings)
{
    settings.key = chord.key;
    settings.toneSelected = chord.tones;
    settings.toneEssential = chord.essential;
    settings.bassTone = chord.bassTone;
}

std::optional<std::string> symbolForName(const std::string& name, int key, const Skeleton& skeleton,
                                         int bassPitch)
{
    const SymbolParse parsed = parseSymbol(name);
    // A symbol without a bass counts as having its bass on the key.
    if (!parsed.symbol || parsed.symbol->root != key ||
        parsed.symbol->tones != chordTones(skeleton) ||
        parsed.symbol->bass.value_or(key) != bassPitch)
        return std::nullopt;
    return name;
}

std::string nameLine(const ShapeName& name, const ChordTable& chords)
{
    const auto symbol = symbolForName(name.text, name.key, chords.skeletons[name.chord], name.bass);
    // "-" shows that the name does not parse back to this chord.
    return name.text + "  " + symbol.value_or("-");
}

} // namespace tavrin
