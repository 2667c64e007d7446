// tavrin-find --progression as a user runs it, from the arguments to the
// printed path: the data files read, each chord searched, the path found.
// The two cases of the README's figures: the eight chords at the loosest
// settings, and C7alt F7alt C7alt with open strings in every window too.
#include "cli/findcommand.h"
#include "data/datadir.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void runCommand(benchmark::State& state, const char* symbols, bool openAnywhere)
{
    std::vector<std::string> args{"--progression", symbols,  "--doubling", "on",  "--muting",
                                  "any",           "--wide", "--filters",  "none"};
    if (openAnywhere)
        args.emplace_back("--open-anywhere");
    for (auto _ : state) {
        std::ostringstream out, err;
        const int status = tavrin::runFind(args, tavrin::programDirectory(), out, err);
        if (status != tavrin::ExitDone)
            state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str());
    }
}

} // namespace

BENCHMARK_CAPTURE(runCommand, eight_chords_unfiltered, "Dm7 G7 Cmaj7 Am7 Dm7 G7 Em7 A7", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runCommand, altered_open_anywhere, "C7alt F7alt C7alt", true)
    ->Unit(benchmark::kMillisecond);
