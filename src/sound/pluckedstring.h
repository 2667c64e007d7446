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

    // Adds the string's sound from the pluck on to `mix`, as many samples as
    // it holds. `work` is scratch space kept between calls.
    void addTo(std::span<float> mix, std::vector<float>& work) const;
};

} // namespace tavrin
