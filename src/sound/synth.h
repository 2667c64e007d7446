#pragma once

#include "data/instrument.h"
#include "search/voicing.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrin {

// How the strings of a voicing are set going: down from the lowest string
// (the highest number) towards string 1, up from string 1, one by one from
// the lowest, or all at once.
enum class Strum { Down, Up, Arpeggio, Block };

// "down", "up", "arpeggio", "block"; nullopt for anything else.
std::optional<Strum> parseStrum(std::string_view name);
std::string_view strumName(Strum strum);

struct RenderOptions {
    int sampleRate = 48000;
    Strum strum = Strum::Down;
    // Between two sounding strings of a down or up strum; kept within 15..60.
    int strumGapMs = 30;
    // Between two strings of an arpeggio, an eighth note at 150 beats a
    // minute; never less than 100.
    int arpeggioGapMs = 200;
    // How long the sound lasts after its last string starts, fade included.
    double ringSeconds = 2.5;
    double fadeSeconds = 0.5;
    // The same seed renders the same samples.
    std::uint32_t seed = 1;
};

// When one string of a voicing starts, and at which MIDI note.
struct Pluck {
    int string = 0;
    int note = 0;
    int onsetSample = 0;
};

// The sounding strings of `voicing` in the order the strum reaches them.
std::vector<Pluck> plucksOf(const Voicing& voicing, const Instrument& instrument,
                            const RenderOptions& options);

// The voicing as mono samples at options.sampleRate, peaking at about -4.4 dBFS;
// empty when every string is muted. The same options give the same samples.
std::vector<float> renderVoicing(const Voicing& voicing, const Instrument& instrument,
                                 const RenderOptions& options = {});

// Equal temperament, A4 (MIDI 69) = 440 Hz.
double noteFrequency(int midiNote);

} // namespace tavrin
