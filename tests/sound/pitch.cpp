/*
 * Measures the pitch of test audio without an FFT. The samples are Hann-windowed once, and then a
 * Goertzel filter gives the energy at any single frequency, including one between bins. energyAt
 * makes one such measurement. measuredPitch scans whole cents around an expected frequency on one
 * shared windowed copy, then refines the strongest point.
 */
#include "pitch.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tavrin::testing {
namespace {

// Periodic Hann window: it divides by the length rather than the length minus one, so the first
// weight is 0 and both ends taper. An empty span gives an empty vector.
std::vector<double> hannWindowed(std::span<const float> samples)
{
    std::vector<double> windowed(samples.size());
    const auto length = static_cast<double>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double w =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / length);
        windowed[i] = w * samples[i];
    }
    return windowed;
}

double goertzel(const std::vector<double>& windowed, int sampleRate, double frequency)
{
    // Second-order recurrence. The final two states give the squared magnitude of the DFT at
    // `frequency`, which need not fall on a bin, so energy grows with the square of amplitude.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / sampleRate);
    double previous = 0, beforePrevious = 0;
    for (const double sample : windowed) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return previous * previous + beforePrevious * beforePrevious -
           coefficient * previous * beforePrevious;
}

// Example: 110 Hz at +12 cents is 110 * 2^(12/1200), about 110.76 Hz.
double atCents(double frequency, double cents) { return frequency * std::exp2(cents / 1200); }

} // namespace

double energyAt(std::span<const float> samples, int sampleRate, double frequency)
{
    return goertzel(hannWindowed(samples), sampleRate, frequency);
}

double measuredPitch(std::span<const float> samples, int sampleRate, double expected,
                     double searchCents)
{
    const std::vector<double> windowed = hannWindowed(samples);
    auto energy = [&](double cents) {
        return goertzel(windowed, sampleRate, atCents(expected, cents));
    };
    // A coarse scan finds the peak's neighbourhood; a golden-section search
    // then narrows it to a hundredth of a cent.
    double best = -searchCents, bestEnergy = energy(best);
    for (double cents = -searchCents; cents <= searchCents; cents += 1)
        if (const double e = energy(cents); e > bestEnergy) {
            best = cents;
            bestEnergy = e;
        }
    // The peak lies within a cent of the best whole-cent point, so the bracket is two cents wide.
    // Each step keeps the side with more energy, which assumes one peak inside.
    double low = best - 1, high = best + 1;
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    while (high - low > 0.01) {
        const double a = high - ratio * (high - low), b = low + ratio * (high - low);
        if (energy(a) < energy(b))
            low = a;
        else
            high = b;
    }
    return atCents(expected, (low + high) / 2);
}

double centsBetween(double frequency, double reference)
{
    return 1200 * std::log2(frequency / reference);
}

// Note 69 gives 440 Hz. Note 40 gives 440 * 2^(-29/12), about 82.41 Hz.
double midiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

} // namespace tavrin::testing
