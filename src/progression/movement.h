#pragma once

#include "data/instrument.h"
#include "search/voicing.h"

#include <cstdint>

namespace tavrin {

// The strings of the instrument, numbered 1 up to this.
inline int stringsOf(const Instrument& instrument) { return instrument.stringCount(); }

// A path's or a song's cost, exactly, in units of 1e-5: a unit of movement
// is MovementUnit, and the ease weight in hundredths times the ease score in
// thousandths is already in these units.
using Cost = std::int64_t;
inline constexpr Cost MovementUnit = 100'000;

// What a voice that enters or leaves costs, in semitones.
inline constexpr int VoiceEntryCost = 3;

// How far the hand and the voices move from voicing `from` to voicing `to`,
// both on `instrument`: for each string, the semitones between the two
// pitches when both sound, VoiceEntryCost when one does, nothing when
// neither does; plus the frets between the two lowest pressed frets, unless
// one of them presses nothing.
int movementCost(const Voicing& from, const Voicing& to, const Instrument& instrument);

// The lowest fret the voicing presses (open strings are not pressed), or 0
// when it presses none.
int lowestPressedFret(const Voicing& voicing, const Instrument& instrument);

} // namespace tavrin
