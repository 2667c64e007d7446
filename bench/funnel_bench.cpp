// The rule funnel of the heaviest search, which tries every combination of
// every window to the end: all twelve tones, none essential, melody 5th,
// wide windows, doubling off, any pattern, no filter.
#include "search/funnel.h"

#include <benchmark/benchmark.h>

namespace {

tavrin::SearchSettings heaviest()
{
    tavrin::SearchSettings s;
    s.toneSelected.set();
    s.melodyTone = 7;
    s.windowSpan = tavrin::WideSpan;
    s.standardMuting = false;
    s.noMinorSecondOnTop = s.noRootAboveMajorSeventh = s.noMajorThirdAboveSharpNinth =
        s.noSeventhAboveThirteenth = false;
    return s;
}

void BM_FunnelHeaviest(benchmark::State& state)
{
    const tavrin::SearchSettings settings = heaviest();
    const tavrin::MutingPatterns patterns{"oooooo", ".ooooo", "..oooo"};
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::countFunnel(settings, patterns));
}
BENCHMARK(BM_FunnelHeaviest)->Unit(benchmark::kMillisecond);

void BM_FunnelHeaviestOpenAnywhere(benchmark::State& state)
{
    tavrin::SearchSettings settings = heaviest();
    settings.openAnywhere = true;
    const tavrin::MutingPatterns patterns{"oooooo", ".ooooo", "..oooo"};
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::countFunnel(settings, patterns));
}
BENCHMARK(BM_FunnelHeaviestOpenAnywhere)->Unit(benchmark::kMillisecond);

} // namespace
