#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavrin {

inline constexpr int WavBytesPerSample = 2;
// The RIFF size counts the 36 bytes of headers after it and the data in 32 bits.
inline constexpr std::size_t MaxWavSamples = (0xFFFFFFFFu - 36) / WavBytesPerSample;

// A whole WAV file in memory: RIFF, 16-bit PCM. `samples` are interleaved
// frames of `channels` values in -1..1; louder values are clipped.
// More than MaxWavSamples samples throw std::length_error rather than wrap.
std::string wavBytes(const std::vector<float>& samples, int sampleRate, int channels);

} // namespace tavrin
