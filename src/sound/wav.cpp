/*
 * Builds a whole 16-bit PCM WAV file as a byte string: a 44-byte RIFF header, then each float
 * sample clamped and scaled to a signed 16-bit integer, all written little-endian. wavBytes checks
 * the sample count before any size is computed, so the casts to 32 bits below cannot wrap.
 */
#include "sound/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace tavrin {
namespace {

// WAV is little-endian whatever the machine.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    // Writes the low `bytes` bytes, least significant first: 0x0102 with 2 bytes appends 02 then
    // 01.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

std::int16_t toPcm16(float sample)
{
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 gives
    // 16383.5, which lround takes to 16384.
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

} // namespace

std::string wavBytes(const std::vector<float>& samples, int sampleRate, int channels)
{
    // The RIFF sizes are 32 bits: a larger file would be written corrupt.
    if (samples.size() > MaxWavSamples)
        throw std::length_error("a WAV file holds at most " + std::to_string(MaxWavSamples) +
                                " samples");
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * WavBytesPerSample);
    const auto blockAlign = static_cast<std::uint32_t>(channels * WavBytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk with its header
    // (24) and the data chunk header (8), 36 in all, plus the data.
    appendLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    appendLittleEndian(out, 16, 4); // size of the fmt chunk
    appendLittleEndian(out, 1, 2);  // integer PCM
    appendLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
    appendLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    appendLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    appendLittleEndian(out, blockAlign, 2);
    appendLittleEndian(out, 8 * WavBytesPerSample, 2);
    out += "data";
    appendLittleEndian(out, dataBytes, 4);
    for (const float sample : samples)
        appendLittleEndian(out, static_cast<std::uint16_t>(toPcm16(sample)), 2);
    return out;
}

} // namespace tavrin
