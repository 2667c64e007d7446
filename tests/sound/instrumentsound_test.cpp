// How each kind of instrument sounds: in tune over its whole range, the bass
// darker and longer than a guitar, the ukulele and mandolin brighter and
// shorter, and the guitar exactly as it always sounded.
#include "sound/synth.h"
#include "sound/wav.h"

#include "pitch.h"
#include "shared/instrumentof.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using tests::instrumentOf;

using testing::centsBetween;
using testing::energyAt;
using testing::measuredPitch;
using testing::midiFrequency;

constexpr int Rate = 48000;

// Open strings, string 1 first.
const Instrument Bass5 = instrumentOf({43, 38, 33, 28, 23}, 0, InstrumentKind::Bass);
const Instrument Ukulele = instrumentOf({69, 64, 60, 67}, 0, InstrumentKind::Ukulele);
const Instrument Mandolin = instrumentOf({76, 69, 62, 55}, 0, InstrumentKind::Mandolin);
const Instrument Guitar7 = instrumentOf({64, 59, 55, 50, 45, 40, 35}, 0, InstrumentKind::Guitar);

// One string of `instrument` at `fret`, the others muted.
std::vector<float> renderString(const Instrument& instrument, int string, int fret)
{
    Voicing voicing(instrument.stringCount());
    voicing.set(string, fret);
    return renderVoicing(voicing, instrument, {});
}

struct PitchCase {
    const char* name;
    const Instrument* instrument;
    int string;
    int fret;
    int note; // the MIDI note it must sound
};

const PitchCase PitchCases[] = {
    {"bass_low_B", &Bass5, 5, 0, 23},
    {"bass_low_E", &Bass5, 4, 0, 28},
    {"bass_G_string_12th_fret", &Bass5, 1, 12, 55},
    {"guitar_7_low_B", &Guitar7, 7, 0, 35},
    {"ukulele_reentrant_G", &Ukulele, 4, 0, 67},
    {"ukulele_A_string_15th_fret", &Ukulele, 1, 15, 84},
    {"mandolin_low_G", &Mandolin, 4, 0, 55},
    {"mandolin_top_fret", &Mandolin, 1, 20, 96},
};

void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.name; }

class InstrumentPitch : public ::testing::TestWithParam<PitchCase> {};

// Measured from the sound itself over a steady second and a half: the low
// notes need the length to tell their cents apart.
TEST_P(InstrumentPitch, IsWithinTwoCents)
{
    const PitchCase& c = GetParam();
    const std::vector<float> samples = renderString(*c.instrument, c.string, c.fret);
    const std::span<const float> steady = std::span(samples).subspan(Rate / 20, Rate * 3 / 2);
    const double expected = midiFrequency(c.note);
    const double cents = centsBetween(measuredPitch(steady, Rate, expected), expected);
    EXPECT_LT(std::abs(cents), 2.0) << "off by " << cents << " cents";
    const double atNote = energyAt(steady, Rate, expected);
    for (const int semitones : {-1, 1})
        EXPECT_LT(energyAt(steady, Rate, midiFrequency(c.note + semitones)), atNote * 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Ranges, InstrumentPitch, ::testing::ValuesIn(PitchCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Four strings of `kind` all tuned to `note`, string 1 played alone: the
// same note on two kinds differs only in how the kind sounds.
std::vector<float> renderNote(InstrumentKind kind, int note)
{
    return renderString(instrumentOf({note, note, note, note}, 0, kind), 1, 0);
}

// The energy-weighted mean harmonic number of the harmonics below 10 kHz,
// just after the pluck: how bright the note sounds, whatever its loudness.
double harmonicCentroid(const std::vector<float>& samples, int note)
{
    const std::span<const float> early = std::span(samples).subspan(Rate / 50, Rate / 10);
    const double fundamental = midiFrequency(note);
    double weighted = 0, total = 0;
    for (int harmonic = 1; harmonic * fundamental < 10000; ++harmonic) {
        const double energy = energyAt(early, Rate, fundamental * harmonic);
        weighted += harmonic * energy;
        total += energy;
    }
    return weighted / total;
}

// How fast the fundamental fades: decibels lost from the quarter second
// after the pluck to one second later.
double fundamentalDecayDb(const std::vector<float>& samples, int note)
{
    const auto window = [&](double start) {
        const auto first = static_cast<std::size_t>(start * Rate);
        return energyAt(std::span(samples).subspan(first, Rate / 4), Rate, midiFrequency(note));
    };
    return 10 * std::log10(window(0.25) / window(1.25));
}

struct ToneCase {
    const char* name;
    InstrumentKind kind;
    int note;
    bool brighter; // than a guitar at the same note; else darker
    bool longer;   // than a guitar at the same note; else shorter
};

const ToneCase ToneCases[] = {
    {"bass_E2", InstrumentKind::Bass, 40, false, true},
    {"bass_G2", InstrumentKind::Bass, 43, false, true},
    {"ukulele_C4", InstrumentKind::Ukulele, 60, true, false},
    {"ukulele_A4", InstrumentKind::Ukulele, 69, true, false},
    {"mandolin_G3", InstrumentKind::Mandolin, 55, true, false},
    {"mandolin_E5", InstrumentKind::Mandolin, 76, true, false},
};

void PrintTo(const ToneCase& c, std::ostream* out) { *out << c.name; }

class InstrumentTone : public ::testing::TestWithParam<ToneCase> {};

// Clearly so: a fifth brighter or darker, a quarter quicker or slower to fade.
TEST_P(InstrumentTone, DiffersFromAGuitarAtTheSameNote)
{
    const ToneCase& c = GetParam();
    const std::vector<float> guitar = renderNote(InstrumentKind::Guitar, c.note);
    const std::vector<float> other = renderNote(c.kind, c.note);
    const double brightness = harmonicCentroid(other, c.note) / harmonicCentroid(guitar, c.note);
    const double fading = fundamentalDecayDb(other, c.note) / fundamentalDecayDb(guitar, c.note);
    if (c.brighter)
        EXPECT_GT(brightness, 1.2);
    else
        EXPECT_LT(brightness, 0.8);
    if (c.longer)
        EXPECT_LT(fading, 0.75);
    else
        EXPECT_GT(fading, 1.33);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InstrumentTone, ::testing::ValuesIn(ToneCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211u;
    }
    return hash;
}

// Recorded before the instruments' kinds existed: a guitar's WAV files must
// not change by a single byte.
TEST(GuitarSound, IsByteForByteWhatItWas)
{
    const std::pair<const char*, Strum> chords[] = {
        {"x 3 2 0 1 0", Strum::Down},
        {"0 2 2 1 0 0", Strum::Arpeggio},
        {"x x x 19 20 22", Strum::Up},
    };
    std::string bytes;
    for (const auto& [frets, strum] : chords) {
        Voicing voicing;
        ASSERT_TRUE(parseVoicing(frets, voicing));
        RenderOptions options;
        options.strum = strum;
        bytes += wavBytes(renderVoicing(voicing, StandardTuning, options), Rate, 1);
    }
    EXPECT_EQ(fnv1a(bytes), 2401792695292493680u);
}

} // namespace
} // namespace tavrin
