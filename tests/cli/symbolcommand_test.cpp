/*
 * Runs tavrin-find through tests::runFindCaptured and checks what --symbol does. --chord-info
 * prints the settings a chord symbol decodes to, and a symbol searches exactly as the equivalent
 * --key/--chord, --tones/--essential and --bass options do. Bad symbols and conflicting options
 * end with ExitUsage, a message on the error output and nothing on stdout. Each case compares the
 * whole captured output, so the tests fix the exact format of every line.
 */
#include "cli/findcommand.h"
#include "shared/findrun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavrin {
namespace {

using tests::FindRun;

FindRun find(const std::vector<std::string>& args) { return tests::runFindCaptured(args); }

TEST(SymbolOption, ChordInfoPrintsWhatTheSymbolSets)
{
    // Bass counts semitones above the key: in F#m7b5/E, E lies 10 above F#, so bass is 10. A
    // symbol with no chord in the table, such as C7(b9,#11), prints chord "-" and lists its tones
    // directly. A slash bass outside the chord, as D in C/D, joins the tones.
    const std::pair<const char*, const char*> cases[] = {
        {"F#m7b5/E",
         "symbol F#m7b5/E\nkey F#\nchord m7b5\ntones 0 3 6 10\nessential 0 3 6 10\nbass 10\n"},
        {"G♭Δ7", "symbol Gbmaj7\nkey Gb\nchord maj7\ntones 0 4 7 11\nessential 0 4 11\nbass any\n"},
        {"C/D", "symbol C/D\nkey C\nchord maj\ntones 0 2 4 7\nessential 0 2 4 7\nbass 2\n"},
        {"C11", "symbol C11\nkey C\nchord 11\ntones 0 2 5 7 10\nessential 0 5 10\nbass any\n"},
        {"C7(b9,#11)",
         "symbol C7(b9,#11)\nkey C\nchord -\ntones 0 1 4 6 7 10\nessential 0 1 4 6 10\nbass "
         "any\n"},
    };
    for (const auto& [symbol, info] : cases) {
        SCOPED_TRACE(symbol);
        const FindRun run = find({"--symbol", symbol, "--chord-info"});
        EXPECT_EQ(run.status, ExitDone);
        EXPECT_EQ(run.out, info);
        EXPECT_EQ(run.err, "");
    }
}

TEST(SymbolOption, SearchesAsTheOptionsItStandsFor)
{
    struct Case {
        std::vector<std::string> symbol, options;
    };
    // Only stdout is compared, so each symbol must expand to options that print the same results.
    // C/D and C7(b9,#11) expand to --tones (and --essential) rather than --key and --chord.
    const Case cases[] = {
        {{"--symbol", "Am7"}, {"--key", "A", "--chord", "m7"}},
        {{"--symbol", "F#m7b5/E", "--wide"},
         {"--key", "F#", "--chord", "m7b5", "--bass", "10", "--wide"}},
        {{"--symbol", "C/D", "--muting", "any"},
         {"--tones", "0,2,4,7", "--bass", "2", "--muting", "any"}},
        {{"--symbol", "C7(b9,#11)", "--doubling", "on"},
         {"--tones", "0,1,4,6,7,10", "--essential", "0,1,4,6,10", "--doubling", "on"}},
        {{"--symbol", "G7", "--melody", "10", "--stats"},
         {"--key", "G", "--chord", "7", "--melody", "10", "--stats"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol[1]);
        const FindRun bySymbol = find(c.symbol);
        const FindRun byOptions = find(c.options);
        EXPECT_EQ(bySymbol.status, ExitDone) << bySymbol.err;
        EXPECT_EQ(bySymbol.out, byOptions.out);
    }
}

TEST(SymbolOption, ErrorsSayWhatIsWrongAndExitWithUsageStatus)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is matched as a substring of the error output. An overlong symbol is quoted
    // only up to 100 characters and an ellipsis, and control bytes appear escaped. --symbol cannot
    // be combined with the options it stands for, and --chord-info needs it.
    const Case cases[] = {
        {{"--symbol", "C7X"}, "bad value 'C7X' for --symbol: cannot read 'X'\n"},
        {{"--note-names", "english", "--symbol", "H7"},
         "bad value 'H7' for --symbol: cannot read 'H7': a symbol starts"},
        {{"--symbol", "C/"}, "bad value 'C/' for --symbol: '/' needs a bass note"},
        {{"--symbol", "C//E"}, "bad value 'C//E' for --symbol: cannot read '/E'"},
        {{"--symbol="}, "bad value '' for --symbol: the chord symbol is empty"},
        {{"--symbol", "C7\x1b[2J"}, "bad value 'C7\\x1B[2J' for --symbol: cannot read '\\x1B[2J'"},
        {{"--symbol", "C" + std::string(10000, 'x')},
         "cannot read '" + std::string(100, 'x') + "…'\n"},
        {{"--data", "/no/such/dir", "--symbol", "C7X"}, "--symbol"},
        {{"--chord-info"}, "--chord-info needs --symbol"},
        {{"--key", "C", "--symbol", "C"}, "--symbol cannot be used with --key"},
        {{"--symbol", "C", "--chord", "maj"}, "--symbol cannot be used with --chord"},
        {{"--symbol", "C", "--tones", "0,4,7"}, "--symbol cannot be used with --tones"},
        {{"--symbol", "C", "--essential", "0"}, "--symbol cannot be used with --essential"},
        {{"--symbol", "C", "--bass=any"}, "--symbol cannot be used with --bass"},
        {{"--symbol", "C/E", "--melody", "2"}, "--melody 2 is not a selected tone"},
    };
    for (const Case& c : cases) {
        // The trace keeps only 20 characters, so the 10000-character case stays readable.
        SCOPED_TRACE(c.args.back().substr(0, 20));
        const FindRun run = find(c.args);
        EXPECT_EQ(run.status, ExitUsage);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(SymbolOption, NamePrintsTheSymbolOfEachName)
{
    // A fingering is accepted in compact or space-separated form, and each output line pairs a
    // name with its symbol.
    const FindRun run = find({"--name", "x02010"});
    EXPECT_EQ(run.out, "Am7  Am7\nC6/A  C6/A\n");
    const FindRun slash = find({"--name", "x x 1 2 1 2"});
    EXPECT_EQ(slash.out, "Ebdim7  Ebdim7\nF#dim7/Eb  F#dim7/Eb\nAdim7/Eb  Adim7/Eb\nCdim7/Eb  "
                         "Cdim7/Eb\n");
}

} // namespace
} // namespace tavrin
