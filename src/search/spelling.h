#pragma once

#include "search/fingering.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// The name of pitch class `pitchClass` (0..11, C = 0) in key `key`: flats in
// F, Bb, Eb, Ab and Db (the key list's C#/Db, D#/Eb, G#/Ab and A#/Bb), sharps
// in G, D, A, E, B and F# (F#/Gb), and in C the common mix
// C Db D Eb E F F# G Ab A Bb B. One name per pitch class and key: no E#, B#,
// Cb or Fb.
std::string_view noteName(int pitchClass, int key);

// The degree players write for `tone` semitones above the root:
// R b9 9 b3 3 11 b5 5 #5 13 b7 7.
std::string_view degreeName(int tone);

// The key as a chord name spells it: C Db D Eb E F F# G Ab A Bb B.
std::string_view chordKeyName(int key);

enum class DotLabels { None, Fingers, Notes, Intervals };

// "none", "fingers", "notes", "intervals".
std::string_view dotLabelsName(DotLabels labels);
std::optional<DotLabels> parseDotLabels(std::string_view name);

// The label of each string's dot, index string - 1; empty for a muted string
// and for everything when `labels` is None. Open strings are labelled with
// their note or interval but not with a finger: none holds them.
std::array<std::string, StringCount> dotLabels(const Voicing& voicing, const Fingering& fingering,
                                               const Instrument& instrument, int key,
                                               DotLabels labels);

} // namespace tavrin
