/*
 * Tests the guitar synthesiser through its rendered samples. It checks each string's pitch against
 * equal temperament, that muted strings add nothing, the onset order and spacing of strums, and
 * level, length and fade. It also checks brightness by stroke, determinism by seed, the sample
 * rate and strum names. Pitch checks go through the Goertzel helpers in pitch.h. Onset checks
 * build a voicing up one string at a time and find where each new rendering departs from the one
 * before.
 */
#include "sound/synth.h"

#include "pitch.h"
#include "shared/instrumentof.h"
#include "shared/voicingof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavrin {
namespace {

using tests::instrumentOf;

using tests::voicingOf;

using testing::centsBetween;
using testing::energyAt;
using testing::measuredPitch;
using testing::midiFrequency;

constexpr int Rate = 48000;

// A voicing with only `string` set, at the fret it has in `full`, so that string can be rendered
// alone.
Voicing onlyString(const Voicing& full, int string)
{
    Voicing single;
    single.set(string, full.at(string));
    return single;
}

// A second of sound from just after the pluck, past the noise of the attack.
std::span<const float> steadyPart(const std::vector<float>& samples)
{
    // Starts 50 ms in (Rate / 20 = 2400 samples) and takes 48000 samples, so a rendering must hold
    // at least 50400 samples.
    return std::span(samples).subspan(Rate / 20, Rate);
}

struct PitchCase {
    const char* name;
    Instrument instrument;
    // One fret per string from 6 down to 1, with 'x' for a mute, in the text voicingOf reads.
    const char* frets;
    // The note each string should sound, strings 6 down to 1; 0 for a mute.
    std::array<int, GuitarStringCount> notes;
};

// Capo cases count frets from the capo: with a capo at 5, the open low string 40 sounds 45. In the
// twelfth-fret case, string 1 at fret 10 sounds 64 + 12 + 10 = 86. instrumentOf takes open notes
// from string 1 to 6.
const PitchCase PitchCases[] = {
    {"E major from the lowest open string",
     StandardTuning,
     "0 2 2 1 0 0 ",
     {40, 47, 52, 56, 59, 64}},
    {"C major", StandardTuning, "x 3 2 0 1 0 ", {0, 48, 52, 55, 60, 64}},
    {"highest fret on the highest string",
     StandardTuning,
     "x x x 19 20 22 ",
     {0, 0, 0, 74, 79, 86}},
    {"capo at the fifth fret",
     instrumentOf({64, 59, 55, 50, 45, 40}, 5),
     "0 2 2 1 0 0 ",
     {45, 52, 57, 61, 64, 69}},
    {"capo at the twelfth fret, top fret",
     instrumentOf({64, 59, 55, 50, 45, 40}, 12),
     "x x x x 5 10 ",
     {0, 0, 0, 0, 76, 86}},
    {"DADGAD open",
     instrumentOf({62, 57, 55, 50, 45, 38}),
     "0 0 0 0 0 0 ",
     {38, 45, 50, 55, 57, 62}},
    {"DADGAD fretted",
     instrumentOf({62, 57, 55, 50, 45, 38}),
     "5 x 4 2 3 7 ",
     {43, 0, 54, 57, 60, 69}},
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.name; }

class StringPitch : public ::testing::TestWithParam<PitchCase> {};

// Each sounding string, rendered alone, is within 2 cents of its note and
// carries far less energy a semitone either side.
TEST_P(StringPitch, EveryStringIsInTune)
{
    const PitchCase& c = GetParam();
    const Voicing full = voicingOf(c.frets);
    for (int string = GuitarStringCount; string >= 1; --string) {
        // The highest-numbered string sits at index 0, matching the order of `notes`.
        const int note = c.notes[static_cast<std::size_t>(GuitarStringCount - string)];
        // A 0 in the table must coincide with a muted fret, so the table and the fret text cannot
        // drift apart.
        ASSERT_EQ(note == 0, full.at(string) == Muted);
        if (note == 0)
            continue;
        SCOPED_TRACE("string " + std::to_string(string));
        const std::vector<float> samples =
            renderVoicing(onlyString(full, string), c.instrument, {});
        const double expected = midiFrequency(note);
        const double cents =
            centsBetween(measuredPitch(steadyPart(samples), Rate, expected), expected);
        // Within two cents of the frequency computed independently by midiFrequency. A semitone
        // either side must then hold under a thousandth of the energy at the note, which rules out
        // the wrong fret sounding.
        EXPECT_LT(std::abs(cents), 2.0) << "off by " << cents << " cents";
        const double atNote = energyAt(steadyPart(samples), Rate, expected);
        for (const int semitones : {-1, 1})
            EXPECT_LT(energyAt(steadyPart(samples), Rate, midiFrequency(note + semitones)),
                      atNote * 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Voicings, StringPitch, ::testing::ValuesIn(PitchCases),
                         [](const auto& testInfo) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_': "C major" becomes C_major.
                             std::string name = testInfo.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// A muted string plucked by mistake would sound its open note or the note a
// fret below it; with one string sounding, neither is there.
TEST(MutedStrings, AddNothing)
{
    const std::vector<float> samples = renderVoicing(voicingOf("x x x 2 x x"), StandardTuning, {});
    // Only string 3 sounds, at fret 2: 55 + 2 = 57.
    const double atNote = energyAt(steadyPart(samples), Rate, midiFrequency(57));
    for (const int string : {1, 2, 4, 5, 6})
        for (const int fret : {0, -1}) {
            SCOPED_TRACE("string " + std::to_string(string) + " fret " + std::to_string(fret));
            // The open note of each silent string and the note a fret below it. Each must stay
            // under a ten-thousandth of the played note's energy.
            const double ghost = midiFrequency(StandardTuning.openNote(string) + fret);
            EXPECT_LT(energyAt(steadyPart(samples), Rate, ghost), atNote * 1e-4);
        }
    // An all-muted voicing renders no samples at all, not a stretch of silence.
    EXPECT_TRUE(renderVoicing(voicingOf("x x x x x x"), StandardTuning, {}).empty());
}

// The sample where `full` stops being a scaled copy of `part`: where a string
// that `part` lacks comes in.
std::size_t firstDeparture(const std::vector<float>& full, const std::vector<float>& part)
{
    // Loudest sample within the first 500 of `part`, so `part` must hold at least 500 samples and
    // be nonzero there. The ratio at that point absorbs any overall gain change between the two
    // renderings.
    const std::size_t loudest = static_cast<std::size_t>(
        std::max_element(part.begin(), part.begin() + 500,
                         [](float a, float b) { return std::abs(a) < std::abs(b); }) -
        part.begin());
    const double scale = full[loudest] / part[loudest];
    // The first sample that differs by more than 1e-4 is the new string's onset. If none differs
    // within the shorter length, full.size() is returned.
    for (std::size_t i = 0; i < std::min(full.size(), part.size()); ++i)
        if (std::abs(full[i] - scale * part[i]) > 1e-4)
            return i;
    return full.size();
}

struct OnsetCase {
    const char* name;
    RenderOptions options;
    const char* frets;
    // Sounding strings in the order they should start.
    std::vector<int> order;
    // Expected milliseconds between successive onsets, after the renderer's clamping.
    int gapMs;
};

RenderOptions strummed(Strum strum, int strumGapMs = 30, int arpeggioGapMs = 200)
{
    RenderOptions options;
    options.strum = strum;
    options.strumGapMs = strumGapMs;
    options.arpeggioGapMs = arpeggioGapMs;
    return options;
}

// The gaps show the clamping: a 5 ms strum gap sounds as 15 ms, 90 ms as 60 ms, and a 40 ms
// arpeggio gap as 100 ms. A muted string takes no slot in the order, and a block chord starts
// every string at 0.
const OnsetCase OnsetCases[] = {
    {"down", strummed(Strum::Down), "x 3 2 0 1 0", {5, 4, 3, 2, 1}, 30},
    {"down skips a muted string", strummed(Strum::Down), "3 x 0 0 0 3", {6, 4, 3, 2, 1}, 30},
    {"down at its fastest", strummed(Strum::Down, 15), "0 2 2 1 0 0", {6, 5, 4, 3, 2, 1}, 15},
    {"down no faster than 15 ms", strummed(Strum::Down, 5), "x 3 2 0 1 0", {5, 4, 3, 2, 1}, 15},
    {"down no slower than 60 ms", strummed(Strum::Down, 90), "x x 0 2 3 2", {4, 3, 2, 1}, 60},
    {"up", strummed(Strum::Up), "x 3 2 0 1 0", {1, 2, 3, 4, 5}, 30},
    {"up skips a muted string", strummed(Strum::Up, 45), "3 x 0 0 0 3", {1, 2, 3, 4, 6}, 45},
    {"arpeggio", strummed(Strum::Arpeggio), "x 3 2 0 1 0", {5, 4, 3, 2, 1}, 200},
    {"arpeggio no faster than 100 ms",
     strummed(Strum::Arpeggio, 30, 40),
     "0 2 2 1 0 0",
     {6, 5, 4, 3, 2, 1},
     100},
    {"block", strummed(Strum::Block), "x 3 2 0 1 0", {5, 4, 3, 2, 1}, 0},
};

void PrintTo(const OnsetCase& c, std::ostream* out) { *out << c.name; }

class Onsets : public ::testing::TestWithParam<OnsetCase> {};

// Adding the strings one by one in the expected order, each new string
// changes the sound exactly at its onset: the order and the gaps are right.
TEST_P(Onsets, StringsStartInOrderWithTheirGaps)
{
    const OnsetCase& c = GetParam();
    const Voicing full = voicingOf(c.frets);
    // One millisecond, 48 samples, of allowed lateness.
    const int tolerance = Rate / 1000;
    Voicing part;
    part.set(c.order[0], full.at(c.order[0]));
    std::vector<float> previous = renderVoicing(part, StandardTuning, c.options);
    // The first string in the order starts at sample 0 whatever the strum.
    EXPECT_NE(previous[0], 0.0f) << "the first string starts at once";
    for (std::size_t k = 1; k < c.order.size(); ++k) {
        SCOPED_TRACE("string " + std::to_string(c.order[k]));
        part.set(c.order[k], full.at(c.order[k]));
        const std::vector<float> next = renderVoicing(part, StandardTuning, c.options);
        // The k-th added string starts k gaps in: with 30 ms gaps, k = 2 gives 2 * 30 * 48000 /
        // 1000 = 2880.
        const auto expected = static_cast<std::ptrdiff_t>(k) * c.gapMs * Rate / 1000;
        const auto onset = static_cast<std::ptrdiff_t>(firstDeparture(next, previous));
        EXPECT_GE(onset, expected);
        EXPECT_LE(onset, expected + tolerance);
        // Each step compares against the rendering with one string fewer, so only the newly added
        // string can cause the departure.
        previous = next;
    }
}

INSTANTIATE_TEST_SUITE_P(Strums, Onsets, ::testing::ValuesIn(OnsetCases), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
    return name;
});

float peakOf(const std::vector<float>& samples)
{
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// Loud enough to hear, never clipped, ringing about 2.5 s after the last
// string and fading to nothing, whatever the strum and however many strings.
TEST(Level, PeakLengthAndFade)
{
    const std::pair<const char*, Strum> cases[] = {
        {"0 2 2 1 0 0", Strum::Down},  {"x x x x x 22", Strum::Block},
        {"3 x 0 0 0 3", Strum::Up},    {"0 2 2 1 0 0", Strum::Arpeggio},
        {"0 0 0 0 0 0", Strum::Block},
    };
    for (const auto& [frets, strum] : cases) {
        SCOPED_TRACE(std::string(frets) + " " + std::string(strumName(strum)));
        const RenderOptions options = strummed(strum);
        const Voicing v = voicingOf(frets);
        const std::vector<float> samples = renderVoicing(v, StandardTuning, options);
        const float peak = peakOf(samples);
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(peak, 0.1f) << "quieter than -20 dBFS";
        // The length is the last pluck's onset plus 2.5 s (120000 samples at 48 kHz), whatever the
        // strum.
        const int lastOnset = plucksOf(v, StandardTuning, options).back().onsetSample;
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(lastOnset + Rate * 5 / 2));
        // The last 10 ms, 480 samples, must stay under 0.001 so the sound does not end on a click.
        const std::vector<float> end(samples.end() - Rate / 100, samples.end());
        EXPECT_LT(peakOf(end), 0.001f) << "no click at the end";
    }
}

// The energy of harmonics 6 to 16 (2 to 5 kHz) against the fundamental's,
// so loudness does not count, only how bright the string sounds. Measured
// early, before the string itself has damped the upper partials.
double upperPartialShare(const std::vector<float>& samples, double fundamental)
{
    // Samples 960 to 5760, that is 20 ms to 120 ms after the start.
    const std::span<const float> early = std::span(samples).subspan(Rate / 50, Rate / 10);
    double upper = 0;
    for (int harmonic = 6; harmonic <= 16; ++harmonic)
        upper += energyAt(early, Rate, fundamental * harmonic);
    return upper / energyAt(early, Rate, fundamental);
}

TEST(Rendering, AnUpStrokeIsDarkerThanADownStroke)
{
    const Voicing openE = voicingOf("x x x x x 0");
    const double e4 = midiFrequency(64);
    const double down =
        upperPartialShare(renderVoicing(openE, StandardTuning, strummed(Strum::Down)), e4);
    const double up =
        upperPartialShare(renderVoicing(openE, StandardTuning, strummed(Strum::Up)), e4);
    // An up stroke must keep under 80 % of a down stroke's upper-partial share on the same string.
    EXPECT_LT(up, down * 0.8) << "up " << up << ", down " << down;
}

TEST(Rendering, IsDeterministicForASeed)
{
    const Voicing v = voicingOf("x 3 2 0 1 0");
    const std::vector<float> first = renderVoicing(v, StandardTuning, {});
    // Default options twice give identical samples. Seed 2 must give different ones, so the
    // default seed cannot be 2.
    EXPECT_EQ(first, renderVoicing(v, StandardTuning, {}));
    RenderOptions otherSeed;
    otherSeed.seed = 2;
    EXPECT_NE(first, renderVoicing(v, StandardTuning, otherSeed));
}

TEST(Rendering, FollowsTheSampleRate)
{
    RenderOptions options;
    options.sampleRate = 44100;
    const std::vector<float> samples =
        renderVoicing(voicingOf("x 0 x x x x"), StandardTuning, options);
    // 2.5 s at 44100 Hz is 110250 samples. The steady part starts at 2205, which is 50 ms at this
    // rate.
    EXPECT_EQ(samples.size(), 44100u * 5 / 2);
    const std::span<const float> steady = std::span(samples).subspan(2205, 44100);
    const double cents = centsBetween(measuredPitch(steady, 44100, 110.0), 110.0);
    EXPECT_LT(std::abs(cents), 2.0) << cents;
}

TEST(StrumNames, ReadBackAndRejectOthers)
{
    for (const Strum strum : {Strum::Down, Strum::Up, Strum::Arpeggio, Strum::Block})
        EXPECT_EQ(parseStrum(strumName(strum)), strum);
    EXPECT_EQ(strumName(Strum::Arpeggio), "arpeggio");
    // Names match exactly: a capital letter, a trailing space or the empty string each fail.
    for (const char* bad : {"", "Down", "strum", "down "})
        EXPECT_EQ(parseStrum(bad), std::nullopt) << '"' << bad << '"';
}

} // namespace
} // namespace tavrin
