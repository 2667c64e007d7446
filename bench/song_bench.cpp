// A song's voicings chosen, one per chord name: 40 changes over 8 distinct
// chords at the default settings, from the text to the choice (the README's
// case), and the choice alone with the chords already searched; also the same
// song with doubling on, any muting pattern, Wide and no filters; and the
// song compared at every capo.
#include "benchcases.h"
#include "session/capochoice.h"
#include "session/playingstyle.h"
#include "song/foundsong.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

SearchSettings unfiltered() { return tavrin::tests::everyShapeSettings(); }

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

// The same song at every capo from 0 to 7, each choosing its own voicings
// (--suggest-capo): at most 8 times the song at its own capo above, for the
// searches are shared between the capos.
void runSuggestCapos(benchmark::State& state)
{
    const tavrin::StyledSettings styled =
        tavrin::styledSettings(SearchSettings{}, {tavrin::PlayingStyle::Strummed});
    tavrin::SongRequest request;
    request.shownName = "bench.cho";
    request.settings = styled.settings;
    request.easeWeight = styled.easeWeight;
    request.capo = tavrin::CapoAsk::Suggest;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tavrin::answerSong(FortyChanges, request, tables()).capos.front().cost.cost);
}

BENCHMARK(runSuggestCapos)
    ->Name("runSuggestCapos/forty_changes_strummed")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, forty_changes_default, SearchSettings{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runChoiceOnly, forty_changes_default, SearchSettings{})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runWhole, forty_changes_unfiltered, unfiltered())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runChoiceOnly, forty_changes_unfiltered, unfiltered())
    ->Unit(benchmark::kMillisecond);

namespace {

// A song as songs are built: a verse, a chorus and a bridge of four-chord
// phrases drawn from `distinct` chords, sung verse, chorus, verse, chorus,
// bridge, chorus, chorus, so that the changes repeat as a song's do.
std::string randomSong(std::mt19937& rng, std::size_t distinct)
{
    static constexpr const char* Names[] = {"C",  "G",  "Am", "F",   "Dm", "E7",    "Em", "A7",
                                            "D7", "G7", "Bb", "Gm",  "C7", "Fmaj7", "Bm", "Ab",
                                            "Eb", "Cm", "B7", "F#m", "Db", "E",     "A",  "Dm7"};
    std::vector<std::string> chords(std::begin(Names), std::begin(Names) + distinct);
    std::shuffle(chords.begin(), chords.end(), rng);
    std::vector<std::string> sections[3];
    std::size_t next = 0;
    for (std::size_t s = 0; s < 3; ++s)
        for (std::size_t c = 0; c < 8 + 4 * s; ++c) {
            // Each chord once at least, then the section's own chords again.
            const std::size_t pick =
                next < distinct ? next++
                                : std::uniform_int_distribution<std::size_t>(0, distinct - 1)(rng);
            sections[s].push_back(chords[pick]);
        }
    std::string text = "{title: Random}\n";
    for (const int s : {0, 1, 0, 1, 2, 1, 1})
        for (int twice = 0; twice < 2; ++twice) {
            for (const std::string& chord : sections[static_cast<std::size_t>(s)])
                text += "[" + chord + "]la ";
            text += '\n';
        }
    return text;
}

// Songs of 20 to 24 distinct chords and 120 to 200 changes, in a style:
// how long each takes, and how many stop as too complex (none should).
void runRandomSongs(benchmark::State& state, tavrin::PlayingStyle style)
{
    const tavrin::StyledSettings styled = tavrin::styledSettings(SearchSettings{}, {style});
    std::vector<tavrin::SongRead> songs;
    std::mt19937 rng(37);
    for (std::size_t distinct = 20; distinct <= 24; ++distinct)
        songs.push_back(
            tavrin::readSong(randomSong(rng, distinct), "random.cho", styled.settings.instrument));
    int tooComplex = 0;
    std::size_t changes = 0;
    for (auto _ : state) {
        tooComplex = 0;
        for (const tavrin::SongRead& read : songs) {
            const tavrin::FoundSong song = tavrin::findSong(
                *read.song, "random.cho", styled.settings, tables(), styled.easeWeight);
            tooComplex += song.choice.tooComplex ? 1 : 0;
            changes = std::max(changes, song.song.changes.size());
        }
    }
    state.counters["songs"] = static_cast<double>(songs.size());
    state.counters["too_complex"] = tooComplex;
    state.counters["changes_most"] = static_cast<double>(changes);
}

} // namespace

BENCHMARK_CAPTURE(runRandomSongs, twenty_to_24_chords_strummed, tavrin::PlayingStyle::Strummed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(runRandomSongs, twenty_to_24_chords_voice_leading,
                  tavrin::PlayingStyle::VoiceLeading)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
