// The best path through a progression, from the symbols to the path, in the
// three cases the README reports: the default settings; doubling on, any
// muting pattern, Wide and no filters; and the same with open strings in
// every window on chords of 12 000 voicings and more. BM_PathOnly times the
// path alone, the chords' voicings already searched.
#include "benchcases.h"
#include "progression/progression.h"

#include "progression/foundprogression.h"
#include "session/playingstyle.h"

#include <benchmark/benchmark.h>

namespace {

using tavrin::SearchSettings;

const tavrin::Tables& tables() { return tavrin::bench::shippedTables(); }

SearchSettings defaults() { return {}; }

SearchSettings unfiltered() { return tavrin::tests::everyShapeSettings(); }

SearchSettings unfilteredOpenAnywhere()
{
    SearchSettings s = unfiltered();
    s.openAnywhere = true;
    return s;
}

tavrin::Progression prepare(const char* symbols, const SearchSettings& settings)
{
    const tavrin::ProgressionParse parsed = tavrin::parseProgression(symbols);
    return tavrin::prepareProgression(parsed.entries, settings, tables().chords, tables().muting);
}

std::size_t largestChord(const tavrin::Progression& progression)
{
    std::size_t largest = 0;
    for (const auto& chord : progression.chords)
        largest = std::max(largest, chord.voicings.size());
    return largest;
}

void runWhole(benchmark::State& state, const char* symbols, const SearchSettings& settings)
{
    for (auto _ : state) {
        const tavrin::Progression progression = prepare(symbols, settings);
        benchmark::DoNotOptimize(
            tavrin::bestPath(progression.candidates(), settings.instrument).total);
    }
    state.counters["voicings_largest"] =
        static_cast<double>(largestChord(prepare(symbols, settings)));
}

void runPathOnly(benchmark::State& state, const char* symbols, const SearchSettings& settings)
{
    const tavrin::Progression progression = prepare(symbols, settings);
    const tavrin::Candidates candidates = progression.candidates();
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::bestPath(candidates, settings.instrument).total);
    state.counters["voicings_largest"] = static_cast<double>(largestChord(progression));
}

constexpr const char* EightChords = "Dm7 G7 Cmaj7 Am7 Dm7 G7 Em7 A7";

// The Strummed style, its candidates searched and the path with ease weight 10.
void runStrummed(benchmark::State& state)
{
    const tavrin::StyledSettings styled =
        tavrin::styledSettings(SearchSettings{}, {tavrin::PlayingStyle::Strummed});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tavrin::findProgression(EightChords, styled.settings, tables(), styled.easeWeight)
                .path.cost);
}
constexpr const char* Altered = "C7alt F7alt C7alt";

} // namespace

BENCHMARK(runStrummed)->Name("runWhole/eight_chords_strummed")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, eight_chords_default, EightChords, defaults())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, eight_chords_unfiltered, EightChords, unfiltered())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, altered_open_anywhere, Altered, unfilteredOpenAnywhere())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPathOnly, eight_chords_default, EightChords, defaults())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPathOnly, eight_chords_unfiltered, EightChords, unfiltered())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPathOnly, altered_open_anywhere, Altered, unfilteredOpenAnywhere())
    ->Unit(benchmark::kMillisecond);
