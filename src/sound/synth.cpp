/*
 * Turns a voicing into mono samples. plucksOf lists the sounding strings in strum order, each with
 * its MIDI note and an onset spaced by the strum's gap. renderVoicing gives each pluck a
 * PluckedString seeded from the options' seed and the string number. addPluckedStrings mixes them
 * into a buffer sized to the last onset plus the ring time, which is then faded at the end and
 * scaled to PeakLevel. parseStrum and strumName map between Strum values and names through one
 * table.
 */
#include "sound/synth.h"

#include "sound/pluckedstring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace tavrin {
namespace {

// Indexed by a Strum's value, so its order has to follow the enum's.
constexpr std::array<std::string_view, 4> StrumNames{"down", "up", "arpeggio", "block"};
// Loud enough to hear at once, with room below full scale: about -4.4 dBFS.
constexpr float PeakLevel = 0.6f;

// Milliseconds between onsets: down and up kept within 15..60, arpeggio at least 100, block 0.
int gapMs(const RenderOptions& options)
{
    switch (options.strum) {
    case Strum::Down:
    case Strum::Up:
        return std::clamp(options.strumGapMs, 15, 60);
    case Strum::Arpeggio:
        return std::max(options.arpeggioGapMs, 100);
    case Strum::Block:
        break;
    }
    return 0;
}

std::size_t secondsToSamples(double seconds, int sampleRate)
{
    // Negative seconds give no samples; 0.03 seconds at 48000 Hz gives 1440.
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * sampleRate));
}

// A raised-cosine fade over the last samples, so the sound ends without a click.
void fadeOut(std::span<float> samples, std::size_t length)
{
    length = std::min(length, samples.size());
    const std::size_t start = samples.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        // t runs from 1/length to 1, so the gain starts just below 1 and the last sample becomes
        // 0.
        const double t = static_cast<double>(i + 1) / static_cast<double>(length);
        samples[start + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * t));
    }
}

void normalise(std::vector<float>& samples)
{
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    // A silent buffer stays silent instead of being divided by zero.
    if (peak == 0)
        return;
    // Scales up as well as down, so every render peaks at PeakLevel however many strings sound.
    const float gain = PeakLevel / peak;
    for (float& sample : samples)
        sample *= gain;
}

} // namespace

std::optional<Strum> parseStrum(std::string_view name)
{
    for (std::size_t i = 0; i < StrumNames.size(); ++i)
        if (StrumNames[i] == name)
            return static_cast<Strum>(i);
    return std::nullopt;
}

std::string_view strumName(Strum strum) { return StrumNames[static_cast<std::size_t>(strum)]; }

// MIDI 60 gives 440 × 2^(−9/12) ≈ 261.63 Hz.
double noteFrequency(int midiNote) { return 440.0 * std::exp2((midiNote - 69) / 12.0); }

std::vector<Pluck> plucksOf(const Voicing& voicing, const Instrument& instrument,
                            const RenderOptions& options)
{
    std::vector<Pluck> plucks;
    // From the highest-numbered string down to string 1; only Up reverses this, and Arpeggio and
    // Block keep it.
    for (int string = voicing.stringCount(); string >= 1; --string)
        if (voicing.at(string) != Muted)
            plucks.push_back({string, instrument.noteAt(string, voicing.at(string)), 0});
    if (options.strum == Strum::Up)
        std::reverse(plucks.begin(), plucks.end());
    const std::size_t gap = secondsToSamples(gapMs(options) / 1000.0, options.sampleRate);
    for (std::size_t i = 0; i < plucks.size(); ++i)
        plucks[i].onsetSample = static_cast<int>(i * gap);
    return plucks;
}

std::vector<float> renderVoicing(const Voicing& voicing, const Instrument& instrument,
                                 const RenderOptions& options)
{
    const std::vector<Pluck> plucks = plucksOf(voicing, instrument, options);
    if (plucks.empty() || options.sampleRate <= 0)
        return {};
    const auto lastOnset = static_cast<std::size_t>(plucks.back().onsetSample);
    // Zeroed and ringSeconds past the last onset; addPluckedStrings adds into it.
    std::vector<float> samples(lastOnset +
                               secondsToSamples(options.ringSeconds, options.sampleRate));
    const PickDirection direction =
        options.strum == Strum::Up ? PickDirection::Up : PickDirection::Down;
    const StringTone tone = stringToneOf(instrument.kind);
    std::vector<PluckedString> strings;
    for (const Pluck& pluck : plucks)
        strings.push_back({noteFrequency(pluck.note), options.sampleRate, direction,
                           options.seed * 7919u + static_cast<std::uint32_t>(pluck.string),
                           static_cast<std::size_t>(pluck.onsetSample), tone});
    addPluckedStrings(strings, samples);
    // The fade lies within the last fadeSeconds of the ring time.
    fadeOut(samples, secondsToSamples(options.fadeSeconds, options.sampleRate));
    normalise(samples);
    return samples;
}

} // namespace tavrin
