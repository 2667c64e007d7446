#include "sound/synth.h"

#include "pitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavrin {
namespace {

using testing::centsBetween;
using testing::energyAt;
using testing::measuredPitch;
using testing::midiFrequency;

constexpr int Rate = 48000;

// Frets written as on the found list, strings 6 down to 1.
Voicing voicing(std::string_view text)
{
    Voicing v;
    EXPECT_TRUE(parseVoicing(text, v)) << text;
    return v;
}

Instrument tuning(std::array<int, StringCount> openNotes, int capo = 0)
{
    Instrument instrument;
    instrument.openNotes = openNotes;
    instrument.capo = capo;
    return instrument;
}

Voicing onlyString(const Voicing& full, int string)
{
    Voicing single;
    single.set(string, full.at(string));
    return single;
}

// A second of sound from just after the pluck, past the noise of the attack.
std::span<const float> steadyPart(const std::vector<float>& samples)
{
    return std::span(samples).subspan(Rate / 20, Rate);
}

struct PitchCase {
    const char* name;
    Instrument instrument;
    const char* frets;
    // The note each string should sound, strings 6 down to 1; 0 for a mute.
    std::array<int, StringCount> notes;
};

const PitchCase PitchCases[] = {
    {"E major from the lowest open string", StandardTuning, "0 2 2 1 0 0 ",
     {40, 47, 52, 56, 59, 64}},
    {"C major", StandardTuning, "x 3 2 0 1 0 ", {0, 48, 52, 55, 60, 64}},
    {"highest fret on the highest string", StandardTuning, "x x x 19 20 22 ",
     {0, 0, 0, 74, 79, 86}},
    {"capo at the fifth fret", tuning({64, 59, 55, 50, 45, 40}, 5), "0 2 2 1 0 0 ",
     {45, 52, 57, 61, 64, 69}},
    {"capo at the twelfth fret, top fret", tuning({64, 59, 55, 50, 45, 40}, 12),
     "x x x x 5 10 ", {0, 0, 0, 0, 76, 86}},
    {"DADGAD open", tuning({62, 57, 55, 50, 45, 38}), "0 0 0 0 0 0 ",
     {38, 45, 50, 55, 57, 62}},
    {"DADGAD fretted", tuning({62, 57, 55, 50, 45, 38}), "5 x 4 2 3 7 ",
     {43, 0, 54, 57, 60, 69}},
};

void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.name; }

class StringPitch : public ::testing::TestWithParam<PitchCase> {};

// Each sounding string, rendered alone, is within 2 cents of its note and
// carries far less energy a semitone either side.
TEST_P(StringPitch, EveryStringIsInTune)
{
    const PitchCase& c = GetParam();
    const Voicing full = voicing(c.frets);
    for (int string = StringCount; string >= 1; --string) {
        const int note = c.notes[static_cast<std::size_t>(StringCount - string)];
        ASSERT_EQ(note == 0, full.at(string) == Muted);
        if (note == 0)
            continue;
        SCOPED_TRACE("string " + std::to_string(string));
        const std::vector<float> samples =
            renderVoicing(onlyString(full, string), c.instrument, {});
        const double expected = midiFrequency(note);
        const double cents = centsBetween(measuredPitch(steadyPart(samples), Rate, expected), expected);
        EXPECT_LT(std::abs(cents), 2.0) << "off by " << cents << " cents";
        const double atNote = energyAt(steadyPart(samples), Rate, expected);
        for (const int semitones : {-1, 1})
            EXPECT_LT(energyAt(steadyPart(samples), Rate, midiFrequency(note + semitones)),
                      atNote * 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Voicings, StringPitch, ::testing::ValuesIn(PitchCases),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.name;
                             std::replace_if(name.begin(), name.end(),
                                             [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

} // namespace
} // namespace tavrin
