/*
 * Tests renderSequence, which plays voicings one after another, each held for a number of beats at
 * a tempo. Also tests sequenceTooLong, which rejects a sequence longer than half an hour. The
 * chord test slices the output at the boundaries the tempo implies and checks pitch, silence and
 * fading in each slice.
 */
#include "sound/sequence.h"
#include "sound/wav.h"

#include "pitch.h"
#include "shared/voicingof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavrin {
namespace {

using tests::voicingOf;

constexpr int Rate = 48000;

// Largest absolute sample. It is 0 for an empty span or pure silence.
float peak(std::span<const float> samples)
{
    float loudest = 0;
    for (const float s : samples)
        loudest = std::max(loudest, std::abs(s));
    return loudest;
}

// A2, then C3, then nothing, then A2 again: each chord sounds its own note in
// its own beats, and a muted chord is silent.
TEST(Sequence, EachChordSoundsInItsOwnBeats)
{
    const struct {
        const char* name;
        SequenceOptions options;
        double chordSeconds;
    } cases[] = {
        {"two beats at 120", {120, 2, {Rate, Strum::Down}}, 1.0},
        {"three beats at 90", {90, 3, {Rate, Strum::Up}}, 2.0},
        {"an arpeggio longer than one beat at 150", {150, 1, {Rate, Strum::Arpeggio}}, 0.4},
    };
    const std::vector<Voicing> chords{voicingOf("x 0 x x x x"), voicingOf("x 3 x x x x"),
                                      voicingOf("x x x x x x"), voicingOf("x 0 2 2 x x")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> samples = renderSequence(chords, StandardTuning, c.options);
        // Samples per chord. 2 beats at 120 bpm is 1 s, or 48000 samples; 3 beats at 90 is 2 s; 1
        // beat at 150 is 0.4 s, or 19200.
        const auto chord = static_cast<std::size_t>(c.chordSeconds * Rate);
        ASSERT_EQ(samples.size(), 4 * chord);
        const std::span<const float> all(samples);
        // The middle of each chord, away from the attack and the cut.
        const auto middle = [&](std::size_t i) {
            // Half of each chord, starting a quarter in: samples 12000 to 36000 of a 48000-sample
            // chord.
            return all.subspan(i * chord + chord / 4, chord / 2);
        };
        EXPECT_NEAR(testing::measuredPitch(middle(0), Rate, 110.0), 110.0, 1.0);
        EXPECT_NEAR(testing::measuredPitch(middle(1), Rate, 130.81), 130.81, 1.0);
        EXPECT_EQ(peak(all.subspan(2 * chord, chord)), 0.0f);
        EXPECT_GT(peak(all.subspan(3 * chord, chord / 10)), 0.1f) << "struck on its first beat";
        // The second chord's last sample must already be silent, so one chord does not ring into
        // the next slot.
        EXPECT_LT(std::abs(samples[2 * chord - 1]), 1e-6f) << "nothing is left over";
        EXPECT_LT(std::abs(samples.back()), 0.01f) << "faded, even when cut short";
    }
}

TEST(Sequence, LastsAtMostHalfAnHour)
{
    SequenceOptions options;
    options.tempoBpm = 20;
    options.beatsPerChord = 60;
    // 20 bpm and 60 beats make 180 s per chord. So 10 chords take 1800 s, exactly the limit, and
    // 11 take 1980 s.
    EXPECT_FALSE(sequenceTooLong(10, options)) << "exactly 30 minutes";
    EXPECT_EQ(sequenceTooLong(11, options),
              "11 chords of 60 beats at 20 beats a minute last 1980 seconds; a sound file lasts "
              "at most 30 minutes");
    // 2^60 chords times 180 s would wrap a 64-bit product, yet the check must still report too
    // long.
    EXPECT_TRUE(sequenceTooLong(std::size_t{1} << 60, options)) << "no overflow";
    EXPECT_LE(MaxSequenceSeconds * std::size_t(options.render.sampleRate), MaxWavSamples)
        << "what is rendered can be written";
}

} // namespace
} // namespace tavrin
