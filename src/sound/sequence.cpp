/*
 * Renders voicings back to back into one buffer, each chord in a slot chordLength samples long.
 * For each chord the render options are changed so the voicing rings just long enough after its
 * last string starts to fill its slot. renderVoicing then produces the chord, and it is copied in.
 * Anything past the slot is dropped, and the cut gets a short linear fade. sequenceTooLong checks
 * the total length from the counts alone, before any buffer exists.
 */
#include "sound/sequence.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Long enough that a cut chord does not click.
constexpr double CutFadeSeconds = 0.005;
// Never ring for less than this, however short the chord.
constexpr double ShortestRingSeconds = 0.05;

// A linear ramp over the `length` samples before `end`: the last one becomes 0, the earliest is
// kept nearly whole; clamped to `end` so it never reaches before the buffer.
void fadeTail(std::vector<float>& samples, std::size_t end, std::size_t length)
{
    length = std::min(length, end);
    for (std::size_t i = 0; i < length; ++i)
        samples[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
}

} // namespace

std::optional<std::string> sequenceTooLong(std::size_t chords, const SequenceOptions& options)
{
    // In beats, so that nothing overflows however many chords there are.
    const double seconds = 60.0 * double(chords) * options.beatsPerChord / options.tempoBpm;
    // 600 chords of 4 beats at 90 beats a minute: 60 × 600 × 4 / 90 = 1600 seconds, within the
    // limit.
    if (seconds <= MaxSequenceSeconds)
        return std::nullopt;
    return std::to_string(chords) + " chords of " + std::to_string(options.beatsPerChord) +
           " beats at " + std::to_string(options.tempoBpm) + " beats a minute last " +
           std::to_string(std::lround(seconds)) + " seconds; a sound file lasts at most " +
           std::to_string(MaxSequenceSeconds / 60) + " minutes";
}

std::size_t chordLength(const SequenceOptions& options)
{
    const double seconds = 60.0 * options.beatsPerChord / options.tempoBpm;
    // 4 beats at 90 beats a minute and 48000 Hz: 2.667 seconds, 128000 samples.
    return static_cast<std::size_t>(std::lround(seconds * options.render.sampleRate));
}

std::vector<float> renderSequence(const std::vector<Voicing>& voicings,
                                  const Instrument& instrument, const SequenceOptions& options)
{
    const std::size_t length = chordLength(options);
    const int rate = options.render.sampleRate;
    // Starts at zero, so a chord with every string muted leaves its slot silent.
    std::vector<float> sequence(length * voicings.size());
    for (std::size_t i = 0; i < voicings.size(); ++i) {
        RenderOptions render = options.render;
        const std::vector<Pluck> plucks = plucksOf(voicings[i], instrument, render);
        // The onsets depend only on the strum, its gaps and the sample rate, so they match the
        // ones renderVoicing will compute with the changed ring and fade.
        const double lastOnset = plucks.empty() ? 0.0 : double(plucks.back().onsetSample) / rate;
        // Fills the rest of the slot: a 2.667-second slot whose last string starts at 0.15 seconds
        // rings 2.517 seconds, but never less than ShortestRingSeconds.
        render.ringSeconds = std::max(double(length) / rate - lastOnset, ShortestRingSeconds);
        render.fadeSeconds = std::min(render.fadeSeconds, render.ringSeconds / 2);
        const std::vector<float> chord = renderVoicing(voicings[i], instrument, render);
        const std::size_t kept = std::min(chord.size(), length);
        std::copy_n(chord.begin(), kept,
                    sequence.begin() + static_cast<std::ptrdiff_t>(i * length));
        // Only a chord longer than its slot is cut, as when the strum alone outlasts it; at 48000
        // Hz the fade covers 240 samples.
        if (chord.size() > length)
            fadeTail(sequence, i * length + kept, static_cast<std::size_t>(CutFadeSeconds * rate));
    }
    return sequence;
}

} // namespace tavrin
