/*
 * Checks wavBytes by reading its output back with the reader in wavreader.h. It covers header
 * fields, 16-bit scaling and clipping, a full rendered voicing, and an empty sound.
 */
#include "sound/synth.h"
#include "sound/wav.h"

#include "wavreader.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using testing::readWav;

TEST(Wav, HeaderReadsBackAsSixteenBitPcm)
{
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        const testing::WavFile wav = readWav(wavBytes(samples, 48000, channels));
        ASSERT_TRUE(wav.valid) << wav.problem;
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, channels);
        EXPECT_EQ(wav.sampleRate, 48000);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_EQ(wav.blockAlign, 2 * channels);
        EXPECT_EQ(wav.byteRate, 48000 * 2 * channels);
        // Samples scale by 32767 and round: 0.5 gives 16383.5, written as 16384, and 0.25 gives
        // 8191.75, written as 8192. Both channel counts read back the same six values, so the
        // input is written as already interleaved.
        EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 8192}));
    }
}

TEST(Wav, ClipsWhatIsLouderThanFullScale)
{
    const testing::WavFile wav = readWav(wavBytes({1.5f, -3.0f, 0.999f}, 48000, 1));
    ASSERT_TRUE(wav.valid) << wav.problem;
    // Clipping is symmetric at ±32767. 0.999 * 32767 = 32734.2, which rounds to 32734.
    EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{32767, -32767, 32734}));
}

TEST(Wav, HoldsARenderedVoicingSampleForSample)
{
    Voicing v;
    ASSERT_TRUE(parseVoicing("x 3 2 0 1 0", v));
    const std::vector<float> samples = renderVoicing(v, StandardTuning, {});
    const testing::WavFile wav = readWav(wavBytes(samples, 48000, 1));
    ASSERT_TRUE(wav.valid) << wav.problem;
    ASSERT_EQ(wav.samples.size(), samples.size());
    // Every 997th sample, within one 16-bit step.
    for (std::size_t i = 0; i < samples.size(); i += 997)
        EXPECT_NEAR(wav.samples[i] / 32767.0, samples[i], 1.0 / 32767) << "sample " << i;
}

TEST(Wav, EmptySoundIsAValidFile)
{
    const testing::WavFile wav = readWav(wavBytes({}, 48000, 1));
    ASSERT_TRUE(wav.valid) << wav.problem;
    EXPECT_TRUE(wav.samples.empty());
}

} // namespace
} // namespace tavrin
