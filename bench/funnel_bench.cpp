// The rule funnel of the heaviest search, which tries every combination of
// every window to the end: all twelve tones, none essential, melody 5th,
// wide windows, doubling off, any pattern, no filter.
#include "search/funnel.h"
#include "shared/searchsettings.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FunnelHeaviest(benchmark::State& state)
{
    const tavrin::SearchSettings settings = tavrin::tests::heaviestUnderLimit();
    const tavrin::MutingPatterns patterns{"oooooo", ".ooooo", "..oooo"};
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::countFunnel(settings, patterns));
}
BENCHMARK(BM_FunnelHeaviest)->Unit(benchmark::kMillisecond);

void BM_FunnelHeaviestOpenAnywhere(benchmark::State& state)
{
    tavrin::SearchSettings settings = tavrin::tests::heaviestUnderLimit();
    settings.openAnywhere = true;
    const tavrin::MutingPatterns patterns{"oooooo", ".ooooo", "..oooo"};
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::countFunnel(settings, patterns));
}
BENCHMARK(BM_FunnelHeaviestOpenAnywhere)->Unit(benchmark::kMillisecond);

} // namespace
