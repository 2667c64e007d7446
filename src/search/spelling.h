#pragma once

#include "search/fingering.h"

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// What the notes of a chord are spelled against: its key, its tones and,
// when they are those of a chord of the table, that chord's name. The name
// decides the tones that could be read two ways: #9 or b3, #11 or b5, b13 or
// #5, and the bb7 of a dim7 that would otherwise be a 13.
struct ChordSpelling {
    int key = 0;
    std::optional<std::string> chordName; // none when the tones were set by hand
    std::bitset<ToneCountPerOctave> tones;
};

// The root as the key list names it: C C# D Eb E F F# G Ab A Bb B, but G#
// for a chord with a minor third and no major third (G#m, G#dim7), which
// would need double flats written from Ab.
std::string_view rootName(const ChordSpelling& chord);

// Pitch class `pitchClass` (0..11, C = 0) spelled in `chord`: the letter is
// the root's letter moved by the tone's interval (a third two letters up, a
// fifth four, a seventh six), then as many sharps or flats as it takes:
// Cdim7 is C Eb Gb Bbb, C#7 is C# E# G# B.
std::string spelledNote(int pitchClass, const ChordSpelling& chord);

// The degree players write for `tone` semitones above the root:
// R b9 9 b3 3 11 b5 5 #5 13 b7 7.
std::string_view degreeName(int tone);

// The key as a chord name spells it: C Db D Eb E F F# G Ab A Bb B.
// Chord titles spell their root with rootName instead.
std::string_view chordKeyName(int key);

enum class DotLabels { None, Fingers, Notes, Intervals };

// "none", "fingers", "notes", "intervals".
std::string_view dotLabelsName(DotLabels labels);
std::optional<DotLabels> parseDotLabels(std::string_view name);

// The label of each string's dot, index string - 1; empty for a muted string
// and for everything when `labels` is None. Open strings are labelled with
// their note or interval but not with a finger: none holds them.
StringLabels dotLabels(const Voicing& voicing, const Fingering& fingering,
                       const Instrument& instrument, const ChordSpelling& chord, DotLabels labels);

} // namespace tavrin
