#pragma once

#include <string>
#include <vector>

namespace tavrin {

// A whole WAV file in memory: RIFF, 16-bit PCM. `samples` are interleaved
// frames of `channels` values in -1..1; louder values are clipped.
std::string wavBytes(const std::vector<float>& samples, int sampleRate, int channels);

} // namespace tavrin
