// Rendering a voicing, as the window does before every Play: the README
// reports the time of a six-string down strum lasting 3 s at 48 kHz.
#include "sound/synth.h"

#include <benchmark/benchmark.h>

namespace {

void sixStringStrum(benchmark::State& state)
{
    tavrin::Voicing eMajor;
    tavrin::parseVoicing("0 2 2 1 0 0", eMajor);
    tavrin::RenderOptions options;
    // Five 30 ms gaps and 2.85 s of ringing make 3 s of sound.
    options.ringSeconds = 2.85;
    for (auto _ : state) {
        std::vector<float> samples = tavrin::renderVoicing(eMajor, tavrin::StandardTuning, options);
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["seconds of sound"] = 3.0;
}
BENCHMARK(sixStringStrum)->Unit(benchmark::kMillisecond);

} // namespace
