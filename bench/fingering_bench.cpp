// Fingering and ease scoring over the heaviest search under the limit.
#include "search/ease.h"
#include "search/fingering.h"
#include "search/search.h"
#include "shared/searchsettings.h"

#include <benchmark/benchmark.h>

namespace {

using tavrin::SearchSettings;

// All twelve tones, none essential, melody 7, wide, doubling off, any
// pattern, no filter: 19793 voicings.
const tavrin::SearchResult& heaviestResult()
{
    static const tavrin::SearchResult result = [] {
        return tavrin::runSearch(tavrin::tests::heaviestUnderLimit(), {"oooooo"});
    }();
    return result;
}

bool hasHeaviestResult(benchmark::State& state)
{
    if (heaviestResult().foundCount() == 19793)
        return true;
    state.SkipWithError("unexpected search result");
    return false;
}

void BM_FingerHeaviest(benchmark::State& state)
{
    if (!hasHeaviestResult(state))
        return;
    for (auto _ : state)
        for (const tavrin::Voicing& v : heaviestResult().rows)
            benchmark::DoNotOptimize(tavrin::fingerVoicing(v));
}

// Fingering, scoring and ordering: what Easiest first adds to a Find.
void BM_EaseOrderHeaviest(benchmark::State& state)
{
    if (!hasHeaviestResult(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::easeOrder(heaviestResult().rows, tavrin::StandardTuning));
}

// As above, with the rows and texts moved into that order.
void BM_SortByEaseHeaviest(benchmark::State& state)
{
    if (!hasHeaviestResult(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        tavrin::SearchResult result = heaviestResult();
        state.ResumeTiming();
        tavrin::sortByEase(result, tavrin::StandardTuning);
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_FingerHeaviest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EaseOrderHeaviest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortByEaseHeaviest)->Unit(benchmark::kMicrosecond);

} // namespace
