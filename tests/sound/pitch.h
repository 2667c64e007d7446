#pragma once

#include <span>

namespace tavrin::testing {

// Energy of a Hann-windowed stretch of samples at one frequency (a Goertzel
// filter), so a scan over frequencies finds a partial between FFT bins.
double energyAt(std::span<const float> samples, int sampleRate, double frequency);

// The frequency of the strongest partial within `searchCents` of `expected`.
double measuredPitch(std::span<const float> samples, int sampleRate, double expected,
                     double searchCents = 50);

double centsBetween(double frequency, double reference);

// Equal temperament, A4 = 440 Hz, written out here rather than taken from the
// synthesiser so that the tests check it.
double midiFrequency(int note);

} // namespace tavrin::testing
