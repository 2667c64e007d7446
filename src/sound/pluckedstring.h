#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavrin {

// How the pick leaves the string: an up stroke sounds a little darker.
enum class PickDirection { Down, Up };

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
};

// Adds the strings' sound to `mix`, each from its onset on.
void addPluckedStrings(std::span<const PluckedString> strings, std::span<float> mix);

} // namespace tavrin
