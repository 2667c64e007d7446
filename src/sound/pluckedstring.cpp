#include "sound/pluckedstring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrin {
namespace {

// Where the pick meets the string, as a fraction of its length from the bridge.
constexpr double PickPosition = 0.13;
// How hard the string is plucked, 0 (soft, dull) to 1 (hard, bright).
constexpr double DynamicLevel = 0.8;
// Seconds for the fundamental to fall by 60 dB at E2; higher strings ring shorter.
constexpr double LowDecaySeconds = 4.0;
constexpr double LowDecayFrequency = 82.41;

double decaySeconds(double frequency)
{
    return LowDecaySeconds * std::pow(LowDecayFrequency / frequency, 0.4);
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
void pickDirectionFilter(std::vector<float>& signal, PickDirection direction)
{
    const float pole = direction == PickDirection::Down ? 0.3f : 0.6f;
    float previous = 0;
    for (float& sample : signal)
        previous = sample = (1 - pole) * sample + pole * previous;
}

// Lowpass at the fundamental, blended with the dry signal by loudness: a soft
// pluck loses its upper partials.
void dynamicLevelFilter(std::vector<float>& signal, double frequency, int sampleRate)
{
    const double w = std::numbers::pi * frequency / sampleRate;
    const auto gain = static_cast<float>(w / (1 + w));
    const auto pole = static_cast<float>((1 - w) / (1 + w));
    const auto dry = static_cast<float>(DynamicLevel * std::cbrt(DynamicLevel));
    const auto wet = static_cast<float>(1 - DynamicLevel);
    float previousIn = 0, previousOut = 0;
    for (float& sample : signal) {
        const float in = sample;
        previousOut = gain * (in + previousIn) + pole * previousOut;
        previousIn = in;
        sample = dry * in + wet * previousOut;
    }
}

} // namespace

void PluckedString::addTo(std::span<float> mix, std::vector<float>& work) const
{
    const double period = sampleRate / frequency;
    const double w = 2 * std::numbers::pi * frequency / sampleRate;
    // The two-point average delays by half a sample; the allpass makes up the
    // rest between 0.5 and 1.5 samples, where its phase stays smooth.
    const auto delay = static_cast<std::size_t>(std::floor(period - 1.0));
    const double fraction = period - 0.5 - static_cast<double>(delay);
    const auto allpass =
        static_cast<float>(std::sin(w * (1 - fraction) / 2) / std::sin(w * (1 + fraction) / 2));
    const double loss = std::pow(1e-3, 1 / (frequency * decaySeconds(frequency))) / std::cos(w / 2);
    const auto halfLoss = static_cast<float>(0.5 * std::min(loss, 0.99999));

    // The burst, combed by the pick position and shaped by the pick, with room
    // for the filters' tails.
    const auto pickOffset =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(PickPosition * period)));
    std::vector<float> burst = noiseBurst(delay, seed);
    std::vector<float> excitation(delay + pickOffset + static_cast<std::size_t>(3 / w) + 1, 0.0f);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        excitation[i] += burst[i];
        excitation[i + pickOffset] -= burst[i];
    }
    pickDirectionFilter(excitation, direction);
    dynamicLevelFilter(excitation, frequency, sampleRate);

    // work holds delay + 1 samples of silence before the pluck, so the loop
    // reads back without a bounds check.
    const std::size_t lead = delay + 1;
    work.assign(lead + mix.size(), 0.0f);
    float* y = work.data() + lead;
    // back[n] is y[n - delay - 1].
    const float* back = work.data();
    float averaged = 0, allpassed = 0;
    const std::size_t excited = std::min(excitation.size(), mix.size());
    auto step = [&](std::size_t n, float input) {
        const float next = halfLoss * (back[n + 1] + back[n]);
        allpassed = allpass * (next - allpassed) + averaged;
        averaged = next;
        y[n] = input + allpassed;
    };
    for (std::size_t n = 0; n < excited; ++n)
        step(n, excitation[n]);
    for (std::size_t n = excited; n < mix.size(); ++n)
        step(n, 0.0f);
    for (std::size_t n = 0; n < mix.size(); ++n)
        mix[n] += y[n];
}

} // namespace tavrin
