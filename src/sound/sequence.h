#pragma once

#include "data/instrument.h"
#include "search/voicing.h"
#include "sound/synth.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

struct SequenceOptions {
    int tempoBpm = 90;
    int beatsPerChord = 4;
    RenderOptions render; // the sample rate, the strum and its gaps
};

// The longest sequence written as sound: half an hour, far beyond a song,
// and some 170 MB of WAV (the samples are held in memory until written).
inline constexpr int MaxSequenceSeconds = 30 * 60;

// Why `chords` chords of `options` cannot be rendered: longer than
// MaxSequenceSeconds. Nothing when they can; known before any sample exists.
std::optional<std::string> sequenceTooLong(std::size_t chords, const SequenceOptions& options);

// The samples of one chord: beatsPerChord beats at tempoBpm.
std::size_t chordLength(const SequenceOptions& options);

// The voicings one after another, each struck at its first beat and ringing
// until the next one starts, every chord chordLength() samples long. A chord
// whose strum outlasts its beats is cut short, with a quick fade.
std::vector<float> renderSequence(const std::vector<Voicing>& voicings,
                                  const Instrument& instrument, const SequenceOptions& options);

} // namespace tavrin
