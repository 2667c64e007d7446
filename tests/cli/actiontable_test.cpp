// Which options each action of tavrin-find takes: every cell of the table is
// either taken or a usage error naming both, so nothing asked for is dropped.

#include "cli/findcommand.h"
#include "shared/findrun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

struct Action {
    const char* name; // as the messages name it; "" for the plain list
    std::vector<std::string> args;
};

const Action actions[] = {
    {"", {}},
    {"--explain", {"--explain", "x32010"}},
    {"--stats", {"--stats"}},
    {"--name", {"--name", "x32010"}},
    {"--list-chords", {"--list-chords"}},
    {"--list-tunings", {"--list-tunings"}},
    {"--progression", {"--progression", "C G7"}},
};

struct Row {
    const char* option;
    std::vector<std::string> args;
    // What the option changes, given beside it with the list and the progression.
    std::vector<std::string> output;
    // One letter per action above: y taken, n a usage error.
    const char* cells;
};

const Row rows[] = {
    {"--data", {"--data", TAVRIN_DATA_DIR}, {}, "yyyyyyy"},
    {"--key", {"--key", "D"}, {}, "yyynnnn"},
    {"--chord", {"--chord", "m7"}, {}, "yyynnnn"},
    {"--tones", {"--tones", "0,4,7"}, {}, "yyynnnn"},
    {"--essential", {"--essential", "0"}, {}, "yyynnnn"},
    {"--melody", {"--melody", "any"}, {}, "yyynnnn"},
    {"--bass", {"--bass", "0"}, {}, "yyynnnn"},
    {"--melody-string", {"--melody-string", "1"}, {}, "yyynnny"},
    {"--wide", {"--wide"}, {}, "yyynnny"},
    {"--doubling", {"--doubling", "on"}, {}, "yyynnny"},
    {"--muting", {"--muting", "any"}, {}, "yyynnny"},
    {"--filters", {"--filters", "none"}, {}, "yyynnny"},
    {"--open-anywhere", {"--open-anywhere"}, {}, "yyynnny"},
    {"--tuning", {"--tuning", "DADGAD"}, {}, "yyyynny"},
    {"--capo", {"--capo", "2"}, {}, "yyyynny"},
    {"--sort", {"--sort", "ease"}, {}, "yynnnnn"},
    {"--fingers", {"--fingers"}, {}, "ynnnnny"},
    {"--svg", {"--svg", "@DIR@/board.svg"}, {}, "ynnnnnn"},
    {"--box", {"--box", "@DIR@/box.png"}, {}, "ynnnnnn"},
    {"--wav", {"--wav", "@DIR@/sound.wav"}, {}, "ynnnnny"},
    {"--sheet", {"--sheet", "@DIR@/sheet.pdf"}, {}, "ynnnnny"},
    {"--draw", {"--draw", "2"}, {"--box", "@DIR@/box.svg"}, "ynnnnnn"},
    {"--labels", {"--labels", "notes"}, {"--sheet", "@DIR@/sheet.svg"}, "ynnnnny"},
    {"--left-handed", {"--left-handed"}, {"--sheet", "@DIR@/sheet.svg"}, "ynnnnny"},
    {"--strum", {"--strum", "up"}, {"--wav", "@DIR@/sound.wav"}, "ynnnnny"},
    {"--voicings", {"--voicings", "1-3"}, {"--sheet", "@DIR@/sheet.svg"}, "ynnnnnn"},
    {"--paper", {"--paper", "letter"}, {"--sheet", "@DIR@/sheet.pdf"}, "ynnnnny"},
    {"--costs", {"--costs"}, {}, "nnnnnny"},
    {"--midi", {"--midi", "@DIR@/path.mid"}, {}, "nnnnnny"},
    {"--tempo", {"--tempo", "120"}, {"--wav", "@DIR@/sound.wav"}, "nnnnnny"},
    {"--beats", {"--beats", "2"}, {"--wav", "@DIR@/sound.wav"}, "nnnnnny"},
};

class ActionTable : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::path(testing::TempDir()) /
                ("tavrin-actions-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    tests::FindRun find(std::vector<std::string> args) const
    {
        for (std::string& arg : args)
            if (arg.starts_with("@DIR@"))
                arg.replace(0, 5, m_dir.string());
        return tests::runFindCaptured(args);
    }

    fs::path m_dir;
};

TEST_F(ActionTable, EveryOptionBesideEveryAction)
{
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < std::size(actions); ++column) {
            const Action& action = actions[column];
            SCOPED_TRACE(std::string(row.option) + " with " +
                         (*action.name ? action.name : "the list"));
            std::vector<std::string> args = row.args;
            if (column == 0 || action.name == std::string_view("--progression"))
                args.insert(args.end(), row.output.begin(), row.output.end());
            args.insert(args.end(), action.args.begin(), action.args.end());
            const tests::FindRun run = find(args);
            if (row.cells[column] == 'y') {
                EXPECT_EQ(run.status, ExitDone) << run.err;
                EXPECT_NE(run.out, "");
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
    EXPECT_TRUE(fs::is_empty(m_dir));
}

} // namespace
} // namespace tavrin
