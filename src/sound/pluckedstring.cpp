#include "sound/pluckedstring.h"

#include "data/instrument.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

namespace tavrin {
namespace {

double decaySeconds(const StringTone& tone, double frequency)
{
    return tone.decaySeconds * std::pow(tone.decayFrequency / frequency, 0.4);
}

// xorshift32: the same noise on every platform, unlike the standard distributions.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed == 0 ? 0x9e3779b9u : seed) {}
    float next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t m_state;
};

// One period of noise without its mean, so the loop carries no offset.
std::vector<float> noiseBurst(std::size_t length, std::uint32_t seed)
{
    Noise noise(seed);
    std::vector<float> burst(length);
    double sum = 0;
    for (float& sample : burst)
        sum += sample = noise.next();
    const auto mean = static_cast<float>(sum / static_cast<double>(length));
    for (float& sample : burst)
        sample -= mean;
    return burst;
}

// One-pole lowpass y = (1 - p) x + p y[n-1].
void strokeFilter(std::vector<float>& signal, PickDirection direction, const StringTone& tone)
{
    const float pole = direction == PickDirection::Down ? tone.downStrokePole : tone.upStrokePole;
    float previous = 0;
    for (float& sample : signal)
        previous = sample = (1 - pole) * sample + pole * previous;
}

// Lowpass at the fundamental, blended with the dry signal by loudness: a soft
// pluck loses its upper partials.
void dynamicLevelFilter(std::vector<float>& signal, double frequency, int sampleRate, double level)
{
    const double w = std::numbers::pi * frequency / sampleRate;
    const auto gain = static_cast<float>(w / (1 + w));
    const auto pole = static_cast<float>((1 - w) / (1 + w));
    const auto dry = static_cast<float>(level * std::cbrt(level));
    const auto wet = static_cast<float>(1 - level);
    float previousIn = 0, previousOut = 0;
    for (float& sample : signal) {
        const float in = sample;
        previousOut = gain * (in + previousIn) + pole * previousOut;
        previousIn = in;
        sample = dry * in + wet * previousOut;
    }
}

// One string's feedback loop. Its recent output sits in a ring of a power of
// two samples, small enough to stay in the fastest cache.
struct StringLoop {
    std::size_t delay = 0;
    float allpass = 0;
    float halfLoss = 0;
    std::vector<float> ring;
    std::size_t onset = 0;
    std::vector<float> excitation;
};

std::vector<float> excitation(const PluckedString& string, double period, std::size_t delay)
{
    // The burst, combed by the pick position and shaped by the pick, with room
    // for the filters' tails.
    const double w = std::numbers::pi * string.frequency / string.sampleRate;
    const auto pickOffset = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lround(string.tone.pickPosition * period)));
    const std::vector<float> burst = noiseBurst(delay, string.seed);
    std::vector<float> shaped(delay + pickOffset + static_cast<std::size_t>(6 / w) + 1, 0.0f);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        shaped[i] += burst[i];
        shaped[i + pickOffset] -= burst[i];
    }
    strokeFilter(shaped, string.direction, string.tone);
    dynamicLevelFilter(shaped, string.frequency, string.sampleRate, string.tone.dynamicLevel);
    return shaped;
}

StringLoop makeLoop(const PluckedString& string)
{
    StringLoop loop;
    const double period = string.sampleRate / string.frequency;
    const double w = 2 * std::numbers::pi * string.frequency / string.sampleRate;
    // The two-point average delays by half a sample; the allpass makes up the
    // rest between 0.5 and 1.5 samples, where its phase stays smooth. Its
    // coefficient gives exactly that delay at the fundamental.
    loop.delay = static_cast<std::size_t>(std::max(1.0, std::floor(period - 1.0)));
    const double fraction = period - 0.5 - static_cast<double>(loop.delay);
    loop.allpass =
        static_cast<float>(std::sin(w * (1 - fraction) / 2) / std::sin(w * (1 + fraction) / 2));
    const double frequency = string.frequency;
    const double loss =
        std::pow(1e-3, 1 / (frequency * decaySeconds(string.tone, frequency))) / std::cos(w / 2);
    loop.halfLoss = static_cast<float>(0.5 * std::min(loss, 0.99999));
    loop.ring.assign(std::bit_ceil(loop.delay + 2), 0.0f);
    loop.onset = string.onset;
    loop.excitation = excitation(string, period, loop.delay);
    return loop;
}

// Runs `Count` loops side by side over the mix: one loop's next sample waits
// for its last, so interleaving lets the processor work on several at once.
// Before its onset a loop holds silence and adds nothing.
template <std::size_t Count>
void runLoops(std::span<StringLoop> loops, std::span<float> mix)
{
    std::array<float, Count> averaged{}, allpassed{};
    for (std::size_t n = 0; n < mix.size(); ++n) {
        float sum = 0;
        for (std::size_t k = 0; k < Count; ++k) {
            StringLoop& loop = loops[k];
            const std::size_t mask = loop.ring.size() - 1;
            const float next = loop.halfLoss * (loop.ring[(n - loop.delay) & mask] +
                                                loop.ring[(n - loop.delay - 1) & mask]);
            // Grouped so that one multiply and one subtract wait for the last sample.
            allpassed[k] = (loop.allpass * next + averaged[k]) - loop.allpass * allpassed[k];
            averaged[k] = next;
            // Wraps to a large number before the onset.
            const std::size_t sinceOnset = n - loop.onset;
            const float input =
                sinceOnset < loop.excitation.size() ? loop.excitation[sinceOnset] : 0;
            const float out = input + allpassed[k];
            loop.ring[n & mask] = out;
            sum += out;
        }
        mix[n] += sum;
    }
}

// Every string of the largest instrument in one pass.
constexpr std::size_t LoopsPerPass = MaxStringCount;

template <std::size_t... Less>
void runLoopsOfSize(std::span<StringLoop> loops, std::span<float> mix, std::index_sequence<Less...>)
{
    (void)((loops.size() == Less + 1 && (runLoops<Less + 1>(loops, mix), true)) || ...);
}

// At most LoopsPerPass loops.
void runLoops(std::span<StringLoop> loops, std::span<float> mix)
{
    runLoopsOfSize(loops, mix, std::make_index_sequence<LoopsPerPass>());
}

} // namespace

StringTone stringToneOf(InstrumentKind kind)
{
    switch (kind) {
    case InstrumentKind::Guitar:
        break;
    case InstrumentKind::Bass:
        return {.pickPosition = 0.22,
                .dynamicLevel = 0.4,
                .downStrokePole = 0.95f,
                .upStrokePole = 0.97f,
                .decaySeconds = 9.0,
                .decayFrequency = 41.20}; // E1
    case InstrumentKind::Ukulele:
        return {.pickPosition = 0.09,
                .dynamicLevel = 0.95,
                .downStrokePole = 0.15f,
                .upStrokePole = 0.45f,
                .decaySeconds = 1.2,
                .decayFrequency = 392.0}; // G4
    case InstrumentKind::Mandolin:
        return {.pickPosition = 0.07,
                .dynamicLevel = 1.0,
                .downStrokePole = 0.1f,
                .upStrokePole = 0.4f,
                .decaySeconds = 1.0,
                .decayFrequency = 659.26}; // E5
    }
    return {};
}

void addPluckedStrings(std::span<const PluckedString> strings, std::span<float> mix)
{
    std::vector<StringLoop> loops;
    for (const PluckedString& string : strings)
        loops.push_back(makeLoop(string));
    for (std::size_t first = 0; first < loops.size(); first += LoopsPerPass)
        runLoops(std::span(loops).subspan(
                     first, std::min<std::size_t>(LoopsPerPass, loops.size() - first)),
                 mix);
}

} // namespace tavrin
