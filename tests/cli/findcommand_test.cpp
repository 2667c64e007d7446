/*
 * Runs tavrin-find through tests::runFindCaptured and checks its exit status, standard output and
 * error text. Most runs use the fixture tables under TAVRIN_FIXTURES/data/good. Some build a
 * scratch data directory with chords.txt, muting.txt or tunings.txt to test how those tables are
 * read. The tests cover defaults, argument spellings that must print identical output, voicing
 * counts for chosen options, errors with their exit statuses, the help text, and an SVG whose red
 * dots are compared with the printed line it is meant to draw.
 */
#include "cli/findcommand.h"
#include "shared/findrun.h"

#include "board/fretboard.h"
#include "board/svgsurface.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace tavrin {
namespace {

// The trailing slash lets a fixture name such as "good" be appended directly.
const std::string Fixtures = std::string(TAVRIN_FIXTURES) + "/data/";

using tests::FindRun;

// Runs tavrin-find on the shipped tables unless the arguments say otherwise.
FindRun find(std::vector<std::string> args) { return tests::runFindCaptured(args); }

TEST(FindCommand, DefaultsAreTheWindowAtStartUp)
{
    // Comparing against the spelled-out run checks every default at once: a changed default shows
    // up as different output.
    const FindRun defaults = find({"--data", Fixtures + "good"});
    const FindRun spelledOut =
        find({"--data", Fixtures + "good", "--key", "C", "--chord", "maj", "--melody", "any",
              "--bass", "any", "--melody-string", "any", "--doubling", "off", "--muting",
              "standard", "--filters", "all"});
    EXPECT_EQ(defaults.status, ExitDone);
    EXPECT_EQ(defaults.out, spelledOut.out);
    EXPECT_NE(defaults.out.find("voicings found"), std::string::npos);
}

TEST(FindCommand, EquivalentArgumentsGiveTheSameOutput)
{
    struct Case {
        const char* name;
        std::vector<std::string> a, b;
    };
    // Each pair must print the same text. Only a's status is checked, because b is tested through
    // its output. "C#/Db" matching "--key=1" shows keys are numbered from C as 0, and
    // "--melody-string B" matching "2" shows the B string is string 2.
    const Case cases[] = {
        {"key by name, sharp, flat and number", {"--key", "C#/Db"}, {"--key=1"}},
        {"flat spelling", {"--key", "Db"}, {"--key", "C#"}},
        {"repeated option takes its last value", {"--key", "E", "--key", "G"}, {"--key", "G"}},
        {"tones replace the chord and are all essential",
         {"--chord", "m", "--tones", "0,4,7"},
         {"--tones", "0,4,7", "--essential", "0,4,7"}},
        {"melody string by name and number", {"--melody-string", "B"}, {"--melody-string", "2"}},
        {"empty filter list means none", {"--filters="}, {"--filters", "none"}},
        {"filters by name",
         {"--filters", "min2-top,root-maj7,maj3-sharp9,7-13"},
         {"--filters", "all"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FindRun a = find(c.a);
        const FindRun b = find(c.b);
        EXPECT_EQ(a.status, ExitDone) << a.err;
        EXPECT_EQ(a.out, b.out);
    }
}

TEST(FindCommand, OptionsChangeTheSearch)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string lastLine;
    };
    // The counts pin down the search: with tones 0,4,7, doubling on gives 348 voicings, doubling
    // off gives 80, and adding --wide raises 348 to 443. The last case selects all twelve tones
    // with no essential tone, which exceeds the limit.
    const Case cases[] = {
        {"C major, doubling on, any pattern",
         {"--tones", "0,4,7", "--doubling", "on", "--muting", "any", "--filters", "none"},
         "348 voicings found"},
        {"doubling off",
         {"--tones", "0,4,7", "--doubling", "off", "--muting", "any", "--filters", "none"},
         "80 voicings found"},
        {"wide window",
         {"--tones", "0,4,7", "--doubling", "on", "--muting", "any", "--filters", "none", "--wide"},
         "443 voicings found"},
        {"no tone at all", {"--tones="}, "0 voicings found"},
        {"past the limit",
         {"--tones", "0,1,2,3,4,5,6,7,8,9,10,11", "--essential=", "--wide", "--doubling", "on",
          "--muting", "any"},
         "Please narrow your search"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FindRun run = find(c.args);
        EXPECT_EQ(run.lastLine(), c.lastLine);
    }
    // cases[4] is the limit case, so this line depends on the order of the list above. The status
    // must be ExitLimit, and the limit message must be the only output.
    const FindRun limit = find(cases[4].args);
    EXPECT_EQ(limit.status, ExitLimit);
    EXPECT_EQ(limit.out, "Please narrow your search\n");
}

TEST(FindCommand, ErrorsNameWhatIsWrongAndExitWithTheirStatus)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Two cases fix the order of checks. A bad --key is reported even when the data directory is
    // missing, so arguments are checked before the data. A bad muting table is reported before an
    // unknown chord, so the data is read before chord names are looked up. A missing directory is
    // reported by naming its chords.txt.
    const Case cases[] = {
        {"unknown option", {"--colour", "red"}, ExitUsage, "unknown option '--colour'"},
        {"stray argument", {"Cmaj7"}, ExitUsage, "unknown option 'Cmaj7'"},
        {"bad key", {"--key", "H"}, ExitUsage, "bad value 'H' for --key"},
        {"key out of range", {"--key=12"}, ExitUsage, "bad value '12' for --key"},
        {"bad tone number", {"--tones", "0,4,12"}, ExitUsage, "bad value '0,4,12' for --tones"},
        {"bad word", {"--doubling", "maybe"}, ExitUsage, "bad value 'maybe' for --doubling"},
        {"bad filter",
         {"--filters", "min2-top,fifths"},
         ExitUsage,
         "bad value 'min2-top,fifths' for --filters"},
        {"bad melody string",
         {"--melody-string", "A"},
         ExitUsage,
         "bad value 'A' for --melody-string"},
        {"missing value", {"--key"}, ExitUsage, "--key needs a value"},
        {"value for a flag", {"--wide=yes"}, ExitUsage, "--wide takes no value"},
        {"syntax is checked before the data",
         {"--data", "/no/such/dir", "--key", "H"},
         ExitUsage,
         "--key"},
        {"missing data directory",
         {"--data", "/no/such/dir"},
         ExitDataError,
         "/no/such/dir/chords.txt"},
        {"malformed chord table",
         {"--data", Fixtures + "trailing-space"},
         ExitDataError,
         "Wrong chord skeleton at m7 "},
        {"malformed muting table",
         {"--data", Fixtures + "bad-muting"},
         ExitDataError,
         "Wrong muting pattern: ooooo"},
        {"data is checked before the chord name",
         {"--data", Fixtures + "bad-muting", "--chord", "nope"},
         ExitDataError,
         "Wrong muting pattern"},
        {"unknown chord", {"--chord", "Cmaj13#11b9"}, ExitUsage, "no chord named 'Cmaj13#11b9'"},
        {"chord names are case-sensitive", {"--chord", "MAJ"}, ExitUsage, "'MAJ'"},
        {"essential tone not selected",
         {"--tones", "0,4,7", "--essential", "0,10"},
         ExitUsage,
         "--essential"},
        {"melody tone not selected",
         {"--tones", "0,4,7", "--melody", "2"},
         ExitUsage,
         "--melody 2 is not a selected tone"},
        {"bass tone not selected", {"--bass", "11"}, ExitUsage, "--bass 11 is not a selected tone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FindRun run = find(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Every error must leave standard output empty, so scripts never get a partial result.
        EXPECT_EQ(run.out, "") << "nothing is printed on an error";
    }
}

TEST(FindCommand, ListsChordsAndHelp)
{
    // The chord names are printed one per line, and nothing else is printed.
    const FindRun list = find({"--list-chords", "--data", Fixtures + "good"});
    EXPECT_EQ(list.status, ExitDone);
    EXPECT_EQ(list.out, "maj\nm\n");

    // --help works even after other options, and the help text must begin with "Usage:".
    const FindRun help = find({"--key", "E", "--help"});
    EXPECT_EQ(help.status, ExitDone);
    // rfind with a start position of 0 can only match at the very start, so this is a starts-with
    // test.
    EXPECT_EQ(help.out.rfind("Usage:", 0), 0u);
}

TEST(FindCommand, HelpDescribesEveryOption)
{
    const std::string help = find({"--help"}).out;
    for (const char* option : {"--data DIR",
                               "--key K",
                               "--chord NAME",
                               "--tones LIST",
                               "--essential LIST",
                               "--melody T",
                               "--bass T",
                               "--melody-string S",
                               "--wide",
                               "--doubling on|off",
                               "--muting standard|any",
                               "--filters LIST",
                               "--open-anywhere",
                               "--tuning NAME|NOTES",
                               "--capo N",
                               "--left-handed",
                               "--sort search|ease",
                               "--fingers",
                               "--svg FILE",
                               "--box FILE",
                               "--wav FILE",
                               "--draw N",
                               "--labels none|fingers|notes|intervals",
                               "--strum down|up|arpeggio|block",
                               "--sheet FILE",
                               "--voicings LIST|all",
                               "--paper a4|letter",
                               "--list-chords",
                               "--list-tunings",
                               "--help",
                               "--version"}) {
        SCOPED_TRACE(option);
        // Each option must start a line indented by two spaces. The offset of 3 skips the newline
        // and those two spaces.
        const std::size_t at = help.find("\n  " + std::string(option));
        ASSERT_NE(at, std::string::npos);
        // The character after the option must end the word. For example, "--wide" followed by 'r'
        // would be a longer option, not this one.
        const char after = help[at + 3 + std::string_view(option).size()];
        EXPECT_TRUE(after == ' ' || after == '\n') << "a line of its own: " << option;
    }
}

TEST(FindCommand, EmptyChordTableSelectsNoTones)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                      ("tavrin-empty-chords-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "chords.txt").close();
    std::ofstream(dir / "muting.txt") << "oooooo\n";
    // With an empty chords.txt, the default chord finds no tones and nothing is found. Explicit
    // --tones still give the same 348 as in OptionsChangeTheSearch, so only chord lookup depends
    // on the table.
    EXPECT_EQ(find({"--data", dir.string()}).out, "0 voicings found\n");
    EXPECT_EQ(find({"--data", dir.string(), "--tones", "0,4,7", "--doubling", "on", "--muting",
                    "any", "--filters", "none"})
                  .lastLine(),
              "348 voicings found");
}

// A directory of its own for the files one test writes.
std::filesystem::path scratchDir(const std::string& name)
{
    // remove_all first clears anything a previous run left, and the process id keeps concurrent
    // runs apart.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                      ("tavrin-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(FindCommand, ChordNamedTwiceIsTheFirstOfTheTable)
{
    const std::filesystem::path dir = scratchDir("chord-twice");
    // Each entry is a name line followed by twelve marks, one per semitone from the root.
    // "O---O--O----" marks 0, 4 and 7, and "O--O---O----" marks 0, 3 and 7.
    std::ofstream(dir / "chords.txt") << "twice\nO---O--O----\ntwice\nO--O---O----\n";
    std::ofstream(dir / "muting.txt") << "oooooo\n";
    const auto listed = [&dir](const std::string& option, const std::string& value) {
        return find({"--data", dir.string(), "--muting", "any", option, value}).out;
    };
    // The output matches tones 0,4,7 and differs from 0,3,7, so the first entry named "twice" is
    // the one used.
    EXPECT_EQ(listed("--chord", "twice"), listed("--tones", "0,4,7"));
    EXPECT_NE(listed("--chord", "twice"), listed("--tones", "0,3,7"));
    std::filesystem::remove_all(dir);
}

TEST(FindCommand, TuningsFileIsReadBeforeATuningIsChosen)
{
    const std::filesystem::path dir = scratchDir("tunings");
    std::filesystem::copy(Fixtures + "good", dir);
    // Without tunings.txt only standard tuning exists, so asking for DADGAD is a usage error.
    const FindRun standardOnly = find({"--data", dir.string(), "--list-tunings"});
    EXPECT_EQ(standardOnly.out, "Standard  6 strings\n")
        << "without tunings.txt, standard tuning only";
    EXPECT_EQ(find({"--data", dir.string(), "--tuning", "DADGAD"}).status, ExitUsage);

    std::ofstream(dir / "tunings.txt") << "Nashville\nE3 A3 D4 G4 B3 E4\nDADGAD\nD2 A2 D3\n";
    // Once tunings.txt is written, even --list-tunings and an unknown tuning name fail with
    // ExitDataError naming that file. This shows the file is read and rejected before any tuning
    // is looked up.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--tuning", "Nashville"},
                                                 {"--list-tunings"},
                                                 {"--tuning", "no such tuning"}}) {
        std::vector<std::string> withData{"--data", dir.string()};
        withData.insert(withData.end(), args.begin(), args.end());
        const FindRun run = find(withData);
        SCOPED_TRACE(args.back());
        EXPECT_EQ(run.status, ExitDataError);
        EXPECT_NE(run.err.find("tunings.txt"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    std::filesystem::remove_all(dir);
}

// The value of `name` in the element text `element`, e.g. cx="12.5".
std::string attributeOf(const std::string& element, const std::string& name)
{
    // The leading space stops a short name from matching inside a longer one, for example "x"
    // inside "cx". The value starts name.size() + 3 characters past start, to skip the space, '='
    // and '"'. For ` cx="12.5"`, that offset is 5, which lands on '1'. A missing attribute gives
    // an empty string.
    const std::size_t start = element.find(" " + name + "=\"");
    if (start == std::string::npos)
        return {};
    const std::size_t value = start + name.size() + 3;
    return element.substr(value, element.find('"', value) - value);
}

// The red dots of the picture, as (x, y) in board units.
std::set<std::pair<float, float>> redDots(const std::string& svg)
{
    std::set<std::pair<float, float>> dots;
    for (std::size_t at = svg.find("<circle"); at != std::string::npos;
         at = svg.find("<circle", at + 1)) {
        // Each element's text runs up to its first '>'. Only circles whose fill is exactly
        // "#ff0000" count as dots.
        const std::string element = svg.substr(at, svg.find('>', at) - at);
        if (attributeOf(element, "fill") == "#ff0000")
            dots.emplace(std::stof(attributeOf(element, "cx")),
                         std::stof(attributeOf(element, "cy")));
    }
    return dots;
}

// Where the dots of an output line ("x 3 2 0 1 0 ") belong on the picture.
std::set<std::pair<float, float>> dotsOfLine(const std::string& line)
{
    // The expected dots use the same geometry as the drawn board, so their coordinates can be
    // compared exactly with the ones read from the SVG.
    const FretGeometry geometry =
        computeGeometry(BoardPictureWidth, BoardPictureHeight, GuitarStringCount);
    std::istringstream fields(line);
    std::set<std::pair<float, float>> dots;
    std::string field;
    // The first field of a line is string 6 and the last is string 1. "x" marks a muted string and
    // gets no dot; any other field is a fret number used to index fretMiddleX.
    for (int string = 6; string >= 1 && fields >> field; --string)
        if (field != "x")
            dots.emplace(geometry.fretMiddleX[static_cast<std::size_t>(std::stoi(field))],
                         geometry.stringY(string));
    return dots;
}

TEST(FindCommand, SvgDrawsTheVoicingOfTheLineDrawNames)
{
    const std::filesystem::path dir = scratchDir("svg-draw");
    for (const char* line : {"1", "2", "5"}) {
        SCOPED_TRACE(std::string("--draw ") + line);
        // Each run overwrites board.svg. --draw N is 1-based and names the Nth printed line.
        const FindRun run =
            find({"--key", "C", "--svg", (dir / "board.svg").string(), "--draw", line});
        ASSERT_EQ(run.status, ExitDone) << run.err;
        std::istringstream lines(run.out);
        std::string drawnLine;
        // Reading N lines and keeping the last one leaves drawnLine holding line N of the output.
        for (int n = 0; n < std::stoi(line); ++n)
            std::getline(lines, drawnLine);
        std::ostringstream svg;
        svg << std::ifstream(dir / "board.svg").rdbuf();
        const std::set<std::pair<float, float>> dots = redDots(svg.str());
        // Requiring at least one dot stops two empty sets from passing as equal.
        EXPECT_FALSE(dots.empty());
        EXPECT_EQ(dots, dotsOfLine(drawnLine)) << drawnLine;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tavrin
