// One whole search, for the three cases the README reports, and the heaviest
// one on other guitars: in DADGAD, with a capo, with open strings in every
// window. BM_PerVoicing times the heaviest case in four tunings, at capo 0
// and 5, with and without open strings in every window, up to the limit as
// the window searches, per voicing found; BM_PerVoicingOtherInstrument the
// same on a ukulele (re-entrant), a 7-string guitar, a bass and a mandolin.
#include "search/search.h"
#include "shared/searchsettings.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using tavrin::SearchSettings;

tavrin::MutingPatterns standardPatterns() { return {"oooooo", ".ooooo", "..oooo"}; }

SearchSettings allTwelveTones()
{
    SearchSettings s;
    s.toneSelected.set();
    s.windowSpan = tavrin::WideSpan;
    s.standardMuting = false;
    return s;
}

// C major, all three tones essential, doubling on, any pattern, no filter: 348 voicings.
SearchSettings cMajor348()
{
    SearchSettings s;
    for (const std::size_t tone : {0u, 4u, 7u})
        s.toneSelected.set(tone);
    s.toneEssential = s.toneSelected;
    return tavrin::tests::withoutFilters(s);
}

// Passes 20000 voicings inside the first window.
SearchSettings limitCase()
{
    SearchSettings s = allTwelveTones();
    s.doublingOff = false;
    return s;
}

// The heaviest case on another guitar.
SearchSettings heaviestOn(const std::vector<int>& openNotes, int capo, bool openAnywhere)
{
    SearchSettings s = tavrin::tests::heaviestUnderLimit();
    s.instrument.openNotes = openNotes;
    s.instrument.capo = capo;
    s.openAnywhere = openAnywhere;
    return s;
}

// Open notes index string - 1, so string 1 first.
const std::vector<int> Dadgad{62, 57, 55, 50, 45, 38};
const std::vector<int> Standard{64, 59, 55, 50, 45, 40};
const std::vector<int> OpenG{62, 59, 55, 50, 43, 38};
const std::vector<int> DropC{62, 57, 53, 48, 43, 36};
const std::vector<int> Ukulele{69, 64, 60, 67};
const std::vector<int> SevenString{64, 59, 55, 50, 45, 40, 35};
const std::vector<int> Bass{43, 38, 33, 28};
const std::vector<int> Mandolin{76, 69, 62, 55};

// Other guitars can pass 20000 voicings in the heaviest case; these runs list
// them all, to time the whole search.
constexpr int NoLimit = 1'000'000;

void runCase(benchmark::State& state, const SearchSettings& settings, int expectedCount,
             bool expectLimit, int limit = tavrin::MaxVoicings)
{
    const tavrin::MutingPatterns patterns = standardPatterns();
    for (auto _ : state) {
        tavrin::SearchResult result = tavrin::runSearch(settings, patterns, limit);
        benchmark::DoNotOptimize(result);
        if (result.foundCount() != expectedCount || result.stoppedAtLimit != expectLimit) {
            state.SkipWithError(
                ("unexpected search result: " + std::to_string(result.foundCount())).c_str());
            return;
        }
    }
    state.counters["voicings"] = expectedCount;
}

void BM_CMajor348(benchmark::State& state) { runCase(state, cMajor348(), 348, false); }
void BM_HeaviestUnderLimit(benchmark::State& state)
{
    runCase(state, tavrin::tests::heaviestUnderLimit(), 19793, false);
}
void BM_LimitCase(benchmark::State& state) { runCase(state, limitCase(), 0, true); }
void BM_HeaviestInDadgad(benchmark::State& state)
{
    runCase(state, heaviestOn(Dadgad, 0, false), 20273, false, NoLimit);
}
void BM_HeaviestWithCapo5(benchmark::State& state)
{
    runCase(state, heaviestOn(Standard, 5, false), 11926, false, NoLimit);
}
void BM_HeaviestOpenAnywhere(benchmark::State& state)
{
    runCase(state, heaviestOn(Standard, 0, true), 33074, false, NoLimit);
}
void BM_HeaviestInDadgadOpenAnywhere(benchmark::State& state)
{
    runCase(state, heaviestOn(Dadgad, 0, true), 36394, false, NoLimit);
}

// Arguments: tuning (0 Standard, 1 DADGAD, 2 Open G, 3 Drop C), capo, open
// strings in every window. Past the limit the search stops, so the voicings
// are counted up to it.
void BM_PerVoicing(benchmark::State& state)
{
    const std::array Tunings{Standard, Dadgad, OpenG, DropC};
    constexpr std::array<const char*, 4> Names{"Standard", "DADGAD", "Open G", "Drop C"};
    const auto tuning = static_cast<std::size_t>(state.range(0));
    const SearchSettings settings =
        heaviestOn(Tunings.at(tuning), static_cast<int>(state.range(1)), state.range(2) != 0);
    const tavrin::MutingPatterns patterns = standardPatterns();
    int counted = 0;
    for (auto _ : state) {
        tavrin::SearchResult result = tavrin::runSearch(settings, patterns);
        counted = result.stoppedAtLimit ? tavrin::MaxVoicings + 1 : result.foundCount();
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(Names.at(tuning));
    state.counters["voicings"] = counted;
    state.counters["per_voicing"] = benchmark::Counter(
        counted, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arguments: instrument (0 ukulele, 1 7-string, 2 bass, 3 mandolin), and
// doubling on with unisons allowed. The patterns of each instrument's
// string count are those of its shipped muting file or, without one, any.
void BM_PerVoicingOtherInstrument(benchmark::State& state)
{
    const std::array Instruments{Ukulele, SevenString, Bass, Mandolin};
    constexpr std::array<const char*, 4> Names{"ukulele", "7-string", "bass", "mandolin"};
    const auto which = static_cast<std::size_t>(state.range(0));
    SearchSettings settings = heaviestOn(Instruments.at(which), 0, false);
    settings.instrument.openNames.assign(settings.instrument.openNotes.size(), "C");
    if (state.range(1) != 0) {
        settings.doublingOff = false;
        settings.allowUnisons = true;
    }
    int counted = 0;
    for (auto _ : state) {
        tavrin::SearchResult result = tavrin::runSearch(settings, {});
        counted = result.stoppedAtLimit ? tavrin::MaxVoicings + 1 : result.foundCount();
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(Names.at(which));
    state.counters["voicings"] = counted;
    state.counters["per_voicing"] = benchmark::Counter(
        counted, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CMajor348)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestUnderLimit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LimitCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestInDadgad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestWithCapo5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestOpenAnywhere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestInDadgadOpenAnywhere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerVoicing)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 5}, {0, 1}})
    ->ArgNames({"tuning", "capo", "open"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerVoicingOtherInstrument)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"instrument", "unisons"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
