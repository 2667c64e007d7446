#pragma once

#include "data/instrument.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavrin {

// How the pick leaves the string: an up stroke sounds a little darker.
enum class PickDirection { Down, Up };

// How an instrument's strings sound, whatever their pitch.
struct StringTone {
    // Where the string is struck, as a fraction of its length from the
    // bridge: nearer the bridge sounds thinner and brighter.
    double pickPosition = 0.13;
    // How hard the string is plucked, 0 (soft, dull) to 1 (hard, bright).
    double dynamicLevel = 0.8;
    // The poles of the one-pole lowpass a down and an up stroke pass
    // through: a finger, softer than a pick, rounds off more of the top.
    float downStrokePole = 0.3f;
    float upStrokePole = 0.6f;
    // Seconds for the fundamental to fall by 60 dB at decayFrequency; higher
    // notes ring shorter.
    double decaySeconds = 4.0;
    double decayFrequency = 82.41; // E2
};

// A steel-strung guitar picked; a bass plucked with the fingers nearer the
// neck, darker and ringing longer; a ukulele's and a mandolin's short light
// strings, brighter and quicker to fade.
StringTone stringToneOf(InstrumentKind kind);

// One plucked string: an extended Karplus-Strong loop (Jaffe and Smith) whose
// fractional delay is an allpass tuned at the fundamental, so the string is in
// tune to a fraction of a cent at every pitch.
struct PluckedString {
    double frequency = 440.0;
    int sampleRate = 48000;
    PickDirection direction = PickDirection::Down;
    std::uint32_t seed = 1;
    // The sample of the mix where the string is plucked.
    std::size_t onset = 0;
    StringTone tone{};
};

// Adds the strings' sound to `mix`, each from its onset on.
void addPluckedStrings(std::span<const PluckedString> strings, std::span<float> mix);

} // namespace tavrin
