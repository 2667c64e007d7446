#pragma once

#include "data/instrument.h"
#include "search/voicing.h"
#include "sound/synth.h"

#include <string>
#include <vector>

namespace tavrin {

inline constexpr int MidiTicksPerBeat = 480;
// Between two strings of a strummed chord.
inline constexpr int MidiStrumTicks = 20;
inline constexpr int MidiVelocity = 96;
// Steel-string acoustic guitar, counted from 0.
inline constexpr int MidiGuitarProgram = 25;

// The General MIDI program, counted from 0, nearest the instrument's kind:
// the steel-string guitar, the fingered electric bass (33), and for the
// ukulele the nylon-string guitar (24). General MIDI has no mandolin; its
// steel strings are the guitar's.
int midiProgramOf(InstrumentKind kind);

struct MidiOptions {
    int tempoBpm = 90;
    int beatsPerChord = 4;
    Strum strum = Strum::Down;
};

// The voicings one after another as a whole Standard MIDI File: format 0, one
// track, MidiTicksPerBeat ticks a beat, the tempo set, channel 1 playing
// midiProgramOf(instrument.kind). Each chord starts on its first beat, its strings
// MidiStrumTicks apart in the strum's order (all at once for a block), every
// note held to the chord's last beat. Notes are the sounding pitches, capo
// included, C4 = 60.
std::string midiBytes(const std::vector<Voicing>& voicings, const Instrument& instrument,
                      const MidiOptions& options);

} // namespace tavrin
