/*
 * Parses only the canonical layout: a RIFF header, a 16-byte fmt chunk and a data chunk at fixed
 * offsets, 44 bytes before the samples. Both size fields must match the byte count, so extra
 * chunks are rejected. Any mismatch leaves `valid` false and names the problem. Otherwise the
 * format fields and the signed 16-bit samples are filled in.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::testing {

// What a reader of a canonical 16-bit PCM WAV file sees.
struct WavFile {
    // Set only after every check has passed; `problem` stays empty then.
    bool valid = false;
    std::string problem;
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

inline std::uint32_t littleEndianAt(std::string_view bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    // Reads `count` bytes least significant first, shifting in from the highest byte down: bytes
    // 0x34 0x12 with count 2 give 0x1234.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

inline WavFile readWav(std::string_view bytes)
{
    WavFile wav;
    if (bytes.size() < 44 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 8) != "WAVEfmt ") {
        wav.problem = "no RIFF/WAVE header";
        return wav;
    }
    if (littleEndianAt(bytes, 4, 4) != bytes.size() - 8 || littleEndianAt(bytes, 16, 4) != 16 ||
        bytes.substr(36, 4) != "data" || littleEndianAt(bytes, 40, 4) != bytes.size() - 44) {
        wav.problem = "chunk sizes do not match the file";
        return wav;
    }
    wav.format = static_cast<int>(littleEndianAt(bytes, 20, 2));
    wav.channels = static_cast<int>(littleEndianAt(bytes, 22, 2));
    wav.sampleRate = static_cast<int>(littleEndianAt(bytes, 24, 4));
    wav.byteRate = static_cast<int>(littleEndianAt(bytes, 28, 4));
    wav.blockAlign = static_cast<int>(littleEndianAt(bytes, 32, 2));
    wav.bitsPerSample = static_cast<int>(littleEndianAt(bytes, 34, 2));
    // Each byte pair after the header is one signed sample. A final lone byte is dropped.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
        wav.samples.push_back(static_cast<std::int16_t>(littleEndianAt(bytes, at, 2)));
    wav.valid = true;
    return wav;
}

} // namespace tavrin::testing
