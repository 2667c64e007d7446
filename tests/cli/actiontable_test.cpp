// Which options each action of tavrin-find takes: every cell of the table is
// either taken or a usage error naming both, so nothing asked for is dropped.

#include "cli/findcommand.h"
#include "shared/findrun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <sstream>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// One column of the table. Its args go last on the command line, after the option and any output
// it needs.
struct Action {
    const char* name; // as the messages name it; "" for the plain list
    std::vector<std::string> args;
};

// The order here is the order of the letters in Row::cells: index 0 is the plain list and index 7
// is --song. --song reads a small fixture file, so it has a song to work on.
const Action actions[] = {
    {"", {}},
    {"--explain", {"--explain", "x32010"}},
    {"--stats", {"--stats"}},
    {"--name", {"--name", "x32010"}},
    {"--list-chords", {"--list-chords"}},
    {"--list-tunings", {"--list-tunings"}},
    {"--progression", {"--progression", "C G7"}},
    {"--song", {"--song", TAVRIN_FIXTURES "/songs/small.cho"}},
};

// One option and, for each action, whether tavrin-find takes it or refuses it with a usage error.
struct Row {
    // The name that a refusal's message must contain.
    const char* option;
    // The option with its value. Any value starting with "@DIR@" is moved into the scratch folder
    // by find().
    std::vector<std::string> args;
    // What the option changes, given beside it with the list and the progression.
    std::vector<std::string> output;
    // One letter per action above: y taken, n a usage error.
    const char* cells;
    // What the option changes beside --song, when not `output`.
    std::optional<std::vector<std::string>> songOutput = {};
};

// The --wav row refuses --song (its last letter is n). If these rows kept --wav beside --song, the
// song column would fail on --wav and not on the option itself, so they write a MIDI file there
// instead.
const std::vector<std::string> songMidi{"--midi", "@DIR@/song.mid"};

// Worked example: --capo has "yyyynnyn". It is taken beside the list, --explain, --stats, --name
// and --progression. It is a usage error beside --list-chords, --list-tunings and --song.
const Row rows[] = {
    {"--data", {"--data", TAVRIN_DATA_DIR}, {}, "yyyyyyyy"},
    {"--key", {"--key", "D"}, {}, "yyynnnnn"},
    {"--chord", {"--chord", "m7"}, {}, "yyynnnnn"},
    {"--tones", {"--tones", "0,4,7"}, {}, "yyynnnnn"},
    {"--essential", {"--essential", "0"}, {}, "yyynnnnn"},
    {"--melody", {"--melody", "any"}, {}, "yyynnnnn"},
    {"--bass", {"--bass", "0"}, {}, "yyynnnnn"},
    {"--melody-string", {"--melody-string", "1"}, {}, "yyynnnyy"},
    {"--wide", {"--wide"}, {}, "yyynnnyy"},
    {"--doubling", {"--doubling", "on"}, {}, "yyynnnyy"},
    {"--muting", {"--muting", "any"}, {}, "yyynnnyy"},
    {"--filters", {"--filters", "none"}, {}, "yyynnnyy"},
    {"--open-anywhere", {"--open-anywhere"}, {}, "yyynnnyy"},
    {"--tuning", {"--tuning", "DADGAD"}, {}, "yyyynnyy"},
    {"--capo", {"--capo", "2"}, {}, "yyyynnyn"},
    {"--sort", {"--sort", "ease"}, {}, "yynnnnnn"},
    {"--fingers", {"--fingers"}, {}, "ynnnnnyn"},
    {"--svg", {"--svg", "@DIR@/board.svg"}, {}, "ynnnnnnn"},
    {"--box", {"--box", "@DIR@/box.png"}, {}, "ynnnnnnn"},
    {"--wav", {"--wav", "@DIR@/sound.wav"}, {}, "ynnnnnyn"},
    {"--sheet", {"--sheet", "@DIR@/sheet.pdf"}, {}, "ynnnnnyy"},
    {"--draw", {"--draw", "2"}, {"--box", "@DIR@/box.svg"}, "ynnnnnnn"},
    {"--labels", {"--labels", "notes"}, {"--sheet", "@DIR@/sheet.svg"}, "ynnnnnyy"},
    {"--left-handed", {"--left-handed"}, {"--sheet", "@DIR@/sheet.svg"}, "ynnnnnyy"},
    {"--strum", {"--strum", "up"}, {"--wav", "@DIR@/sound.wav"}, "ynnnnnyy", songMidi},
    {"--voicings", {"--voicings", "1-3"}, {"--sheet", "@DIR@/sheet.svg"}, "ynnnnnnn"},
    {"--paper", {"--paper", "letter"}, {"--sheet", "@DIR@/sheet.pdf"}, "ynnnnnyy"},
    {"--costs", {"--costs"}, {}, "nnnnnnyy"},
    {"--scores", {"--scores"}, {}, "ynnnnnyy"},
    {"--style", {"--style", "voice-leading"}, {}, "ynnnnnyy"},
    {"--ease-weight", {"--ease-weight", "2.5"}, {}, "nnnnnnyy"},
    {"--midi", {"--midi", "@DIR@/path.mid"}, {}, "nnnnnnyy"},
    {"--tempo", {"--tempo", "120"}, {"--wav", "@DIR@/sound.wav"}, "nnnnnnyy", songMidi},
    {"--beats", {"--beats", "2"}, {"--wav", "@DIR@/sound.wav"}, "nnnnnnyy", songMidi},
    {"--chordpro", {"--chordpro", "@DIR@/song.cho"}, {}, "nnnnnnny"},
    {"--chordpro-fingers",
     {"--chordpro-fingers"},
     {},
     "nnnnnnny",
     std::vector<std::string>{"--chordpro", "@DIR@/song.cho"}},
};

// Each test gets its own scratch folder, named after the test and the process id, so that
// concurrent runs do not share files.
class ActionTable : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::path(testing::TempDir()) /
                ("tavrin-actions-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        // Clears anything left under the same name, so the emptiness checks see only this test's
        // files.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Takes the args by value, so the shared tables stay unchanged. The first five characters
    // "@DIR@" are replaced: "@DIR@/board.svg" becomes the scratch folder followed by "/board.svg".
    tests::FindRun find(std::vector<std::string> args) const
    {
        for (std::string& arg : args)
            if (arg.starts_with("@DIR@"))
                arg.replace(0, 5, m_dir.string());
        return tests::runFindCaptured(args);
    }

    fs::path m_dir;
};

// Each row is paired with each of the eight actions. The args are built as: option, then the
// outputs it needs, then the action. A 'y' cell must finish with some standard output. An 'n' cell
// must fail as a usage error that names both the action and the option, prints nothing and writes
// no file.
TEST_F(ActionTable, EveryOptionBesideEveryAction)
{
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < std::size(actions); ++column) {
            const Action& action = actions[column];
            SCOPED_TRACE(std::string(row.option) + " with " +
                         (*action.name ? action.name : "the list"));
            std::vector<std::string> args = row.args;
            // Compares through string_view, because == on two const char* would compare addresses,
            // not text.
            if (action.name == std::string_view("--song")) {
                // For the --strum row this gives "--midi @DIR@/song.mid" instead of its --wav
                // output.
                const std::vector<std::string>& output = row.songOutput.value_or(row.output);
                args.insert(args.end(), output.begin(), output.end());
            } else if (column == 0 || action.name == std::string_view("--progression")) {
                args.insert(args.end(), row.output.begin(), row.output.end());
            }
            args.insert(args.end(), action.args.begin(), action.args.end());
            const tests::FindRun run = find(args);
            if (row.cells[column] == 'y') {
                EXPECT_EQ(run.status, ExitDone) << run.err;
                EXPECT_NE(run.out, "");
                // Empties the folder after an accepted run, so the next refused cell's is_empty
                // check is not fooled by files this run wrote.
                fs::remove_all(m_dir);
                fs::create_directories(m_dir);
                continue;
            }
            EXPECT_EQ(run.status, ExitUsage);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(action.name), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(row.option), std::string::npos) << run.err;
            EXPECT_TRUE(fs::is_empty(m_dir)) << "a usage error writes no file";
        }
    }
}

// Starts at 1, because the plain list has no option of its own. Every ordered pair of two
// different actions is tried, 7 × 6 = 42 runs. Each must be a usage error naming both, whichever
// comes first.
TEST_F(ActionTable, TwoActionsTogetherNameBoth)
{
    for (std::size_t first = 1; first < std::size(actions); ++first)
        for (std::size_t second = 1; second < std::size(actions); ++second) {
            if (first == second)
                continue;
            SCOPED_TRACE(std::string(actions[first].name) + " then " + actions[second].name);
            std::vector<std::string> args = actions[first].args;
            args.insert(args.end(), actions[second].args.begin(), actions[second].args.end());
            const tests::FindRun run = find(args);
            EXPECT_EQ(run.status, ExitUsage);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(actions[first].name), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(actions[second].name), std::string::npos) << run.err;
        }
}

// The first case expects the lines for the second --name value. --help and --version must finish
// with ExitDone even beside clashing actions and outputs, so only the start of their output is
// checked.
TEST_F(ActionTable, RepeatedActionTakesItsLastValueAndHelpAnswersAnyMix)
{
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"name twice", {"--name", "x32010", "--name", "x02010"}, "Am7  Am7\nC6/A  C6/A\n"},
        {"help beside two actions",
         {"--stats", "--svg", "b.svg", "--list-chords", "--help"},
         "Usage:"},
        {"version beside an action and an output",
         {"--version", "--name", "x", "--wav", "a.wav"},
         "tavrin-find "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tests::FindRun run = find(c.args);
        EXPECT_EQ(run.status, ExitDone) << run.err;
        EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
    }
    // None of these runs may leave a file in the scratch folder.
    EXPECT_TRUE(fs::is_empty(m_dir));
}

} // namespace
} // namespace tavrin
