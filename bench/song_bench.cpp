// A song's voicings chosen, one per chord name: 40 changes over 8 distinct
// chords at the default settings, from the text to the choice (the README's
// case), and the choice alone with the chords already searched; also the same
// song with doubling on, any muting pattern, Wide and no filters.
#include "benchcases.h"
#include "session/playingstyle.h"
#include "song/foundsong.h"

#include <benchmark/benchmark.h>

namespace {

using tavrin::SearchSettings;

const tavrin::Tables& tables() { return tavrin::bench::shippedTables(); }

// Eight chords, each sung first in turn, then in an order that joins most
// of them to most others: 40 changes.
constexpr const char* FortyChanges = "{title: Forty changes}\n"
                                     "[C]a [Am]b [F]c [G]d [Dm]e [E7]f [Em]g [A7]h\n"
                                     "[Dm]a [G]b [C]c [Am]d [Dm]e [G]f [Em]g [A7]h\n"
                                     "[F]a [C]b [G]c [Am]d [E7]e [Am]f [F]g [G]h\n"
                                     "[C]a [E7]b [Am]c [Dm]d [G]e [C]f [F]g [Dm]h\n"
                                     "[A7]a [Dm]b [G]c [Em]d [Am]e [F]f [G]g [C]h\n";

SearchSettings unfiltered() { return tavrin::bench::unfilteredSettings(); }

tavrin::FoundSong found(const SearchSettings& settings)
{
    const tavrin::SongRead read = tavrin::readSong(FortyChanges, "bench.cho", settings.instrument);
    return tavrin::findSong(*read.song, "bench.cho", settings, tables());
}

void runWhole(benchmark::State& state, const SearchSettings& settings)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(found(settings).choice.total);
    state.counters["changes"] = static_cast<double>(found(settings).song.changes.size());
}

void runChoiceOnly(benchmark::State& state, const SearchSettings& settings)
{
    const tavrin::FoundSong song = found(settings);
    const tavrin::Candidates candidates = song.chords.candidates();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tavrin::chooseSongVoicings(candidates, song.song.changes, settings.instrument).total);
    std::size_t largest = 0;
    for (const auto& chord : candidates)
        largest = std::max(largest, chord.size());
    state.counters["voicings_largest"] = static_cast<double>(largest);
}

} // namespace

// The Strummed style: its own candidates (600 to 1 600 a chord), ease weight 10.
void runStrummed(benchmark::State& state)
{
    const tavrin::StyledSettings styled =
        tavrin::styledSettings(SearchSettings{}, {tavrin::PlayingStyle::Strummed});
    const tavrin::SongRead read =
        tavrin::readSong(FortyChanges, "bench.cho", styled.settings.instrument);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tavrin::findSong(*read.song, "bench.cho", styled.settings, tables(), styled.easeWeight)
                .choice.cost);
}

BENCHMARK(runStrummed)->Name("runWhole/forty_changes_strummed")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, forty_changes_default, SearchSettings{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runChoiceOnly, forty_changes_default, SearchSettings{})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, forty_changes_unfiltered, unfiltered())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runChoiceOnly, forty_changes_unfiltered, unfiltered())
    ->Unit(benchmark::kMillisecond);
