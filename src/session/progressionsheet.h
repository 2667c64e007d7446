#pragma once

#include "board/sheet.h"
#include "progression/foundprogression.h"
#include "sound/midi.h"
#include "sound/sequence.h"

#include <optional>

namespace tavrin {

// How the path's boxes are drawn.
struct PathBoxStyle {
    bool leftHanded = false;
    bool notesBelow = false; // note names under the strings
};

// Chord `chord` of the path as a chord box titled with its symbol.
ChordBoxInput pathBox(const FoundProgression& found, std::size_t chord, const ChordTable& chords,
                      const PathBoxStyle& style);

// The path as a sheet of chord boxes in order, titled with the symbols and
// the settings.
SheetInput pathSheet(const FoundProgression& found, const SearchSettings& base,
                     const ChordTable& chords, const PathBoxStyle& style, Paper paper);

// How a path is played and written as MIDI: the strum, and the tempo and
// beats a chord when they are chosen (else the sequence's own).
struct PathPlaying {
    Strum strum = Strum::Down;
    std::optional<int> tempoBpm{};
    std::optional<int> beatsPerChord{};
};

SequenceOptions sequenceOptionsOf(const PathPlaying& playing);
MidiOptions midiOptionsOf(const PathPlaying& playing);

} // namespace tavrin
