// Every way of getting tavrin-find's arguments wrong: the message names the
// option and the bad value, the status is 2, nothing reaches standard output
// and no file appears, and an error in the options' own syntax is found
// before the data files are read.

#include "cli/findcommand.h"
#include "shared/findrun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// The option and value are both checked as substrings of standard error. An empty value always
// matches, because std::string::find("") returns 0. The args may hold @SVG@, @DIR@ and @NAME@,
// which expectUsageError replaces with paths in the test's own directory.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string option; // the message names this ...
    std::string value;  // ... and this, unless empty
};

// Errors in the options themselves: tavrin-find must stop before it looks for
// the data files, so they are run with a data directory that does not exist.
const Case syntaxCases[] = {
    {"unknown option", {"--colour", "red"}, "--colour", ""},
    {"single dash", {"-k", "C"}, "-k", ""},
    {"word without dashes", {"Cmaj7"}, "Cmaj7", ""},
    {"two dashes alone", {"--"}, "'--'", ""},
    {"unknown option after a good one", {"--wide", "--wider"}, "--wider", ""},
    {"unknown option with a value", {"--colour=red"}, "--colour=red", ""},
    {"key name", {"--key", "H"}, "--key", "'H'"},
    {"key past B", {"--key=12"}, "--key", "'12'"},
    {"negative key", {"--key", "-1"}, "--key", "'-1'"},
    {"empty key", {"--key="}, "--key", "''"},
    {"key with a space", {"--key", " C"}, "--key", "' C'"},
    {"key in lower case", {"--key", "eb"}, "--key", "'eb'"},
    {"key number too big for int",
     {"--key", "99999999999999999999"},
     "--key",
     "'99999999999999999999'"},
    {"tone past 11", {"--tones", "0,4,12"}, "--tones", "'0,4,12'"},
    {"empty item in tones", {"--tones", "0,,4"}, "--tones", "'0,,4'"},
    {"trailing comma in tones", {"--tones=0,4,"}, "--tones", "'0,4,'"},
    {"tone with a sign", {"--tones", "+4"}, "--tones", "'+4'"},
    {"tone name", {"--essential", "root"}, "--essential", "'root'"},
    {"melody past 11", {"--melody", "12"}, "--melody", "'12'"},
    {"melody any in capitals", {"--melody", "ANY"}, "--melody", "'ANY'"},
    {"negative bass", {"--bass=-1"}, "--bass", "'-1'"},
    {"melody string 5", {"--melody-string", "5"}, "--melody-string", "'5'"},
    {"melody string 0", {"--melody-string", "0"}, "--melody-string", "'0'"},
    {"doubling yes", {"--doubling", "yes"}, "--doubling", "'yes'"},
    {"muting some", {"--muting", "some"}, "--muting", "'some'"},
    {"filters all and none", {"--filters", "all,none"}, "--filters", "'all,none'"},
    {"unknown filter", {"--filters", "min2-top,fifths"}, "--filters", "'min2-top,fifths'"},
    {"empty data directory", {"--data="}, "--data", "''"},
    {"empty svg file", {"--svg="}, "--svg", "''"},
    {"draw 0", {"--svg", "@SVG@", "--draw", "0"}, "--draw", "'0'"},
    {"draw past the limit", {"--svg", "@SVG@", "--draw", "20001"}, "--draw", "'20001'"},
    {"draw a word", {"--svg", "@SVG@", "--draw", "first"}, "--draw", "'first'"},
    {"draw without a file output", {"--draw", "3"}, "--draw 3", "--svg, --box or --wav"},
    {"capo past 12", {"--capo", "13"}, "--capo", "'13'"},
    {"negative capo", {"--capo=-1"}, "--capo", "'-1'"},
    {"capo minus zero", {"--capo", "-0"}, "--capo", "'-0'"},
    {"draw minus zero", {"--svg", "@SVG@", "--draw", "-0"}, "--draw", "'-0'"},
    {"melody minus zero", {"--melody", "-0"}, "--melody", "'-0'"},
    {"empty tuning", {"--tuning="}, "--tuning", "''"},
    {"melody string that is no note", {"--melody-string", "H"}, "--melody-string", "'H'"},
    {"melody string with an octave", {"--melody-string", "E4"}, "--melody-string", "'E4'"},
    {"value for a new flag", {"--open-anywhere=yes"}, "--open-anywhere", "'yes'"},
    {"value for fingers", {"--fingers=1"}, "--fingers", "'1'"},
    {"value for left-handed", {"--left-handed=no"}, "--left-handed", "'no'"},
    {"unknown order", {"--sort", "fast"}, "--sort", "'fast'"},
    {"unknown labels", {"--svg", "@DIR@/board.svg", "--labels", "frets"}, "--labels", "'frets'"},
    {"unknown strum", {"--wav", "@DIR@/a.wav", "--strum", "sideways"}, "--strum", "'sideways'"},
    {"unknown paper", {"--sheet", "@DIR@/s.pdf", "--paper", "a3"}, "--paper", "'a3'"},
    {"box of another type", {"--box", "@DIR@/box.jpg"}, "--box", "box.jpg'"},
    {"box without extension", {"--box", "@DIR@/box"}, "--box", ".svg, .png or .pdf"},
    {"sheet of another type", {"--sheet", "@DIR@/sheet.png"}, "--sheet", "sheet.png'"},
    {"empty wav file", {"--wav="}, "--wav", "''"},
    {"voicings: a word", {"--sheet", "@DIR@/s.pdf", "--voicings", "1,x"}, "--voicings", "'x'"},
    {"voicings: line 0", {"--sheet", "@DIR@/s.pdf", "--voicings", "0-3"}, "--voicings", "'0-3'"},
    {"voicings: reversed", {"--sheet", "@DIR@/s.pdf", "--voicings", "9-5"}, "reversed", "'9-5'"},
    {"voicings: empty item", {"--sheet", "@DIR@/s.pdf", "--voicings", "1,,3"}, "--voicings", "''"},
    {"voicings: empty", {"--sheet", "@DIR@/s.pdf", "--voicings="}, "--voicings", "empty"},
    {"voicings: open range", {"--sheet", "@DIR@/s.pdf", "--voicings", "5-"}, "--voicings", "'5-'"},
    {"strum without wav", {"--strum", "up"}, "--strum up", "--wav"},
    {"labels without a picture", {"--labels", "notes"}, "--labels notes", "--svg"},
    {"voicings without sheet", {"--voicings", "1-3"}, "--voicings", "--sheet"},
    {"left-handed without a picture",
     {"--left-handed"},
     "--left-handed",
     "--svg, --box or --sheet"},
    {"strum beside a picture only", {"--svg", "@SVG@", "--strum", "up"}, "--strum up", "--wav"},
    {"same file twice", {"--svg", "@SVG@", "--box", "@SVG@"}, "--svg and --box", "board.svg'"},
    {"same file by another path",
     {"--wav", "@DIR@/a.svg", "--svg", "@DIR@/../@NAME@/./a.svg"},
     "--svg and --wav",
     "a.svg'"},
    {"paper without sheet", {"--paper", "letter"}, "--paper", "--sheet"},
    {"value for a flag", {"--wide=yes"}, "--wide", "'yes'"},
    {"value for list-chords", {"--list-chords=all"}, "--list-chords", "'all'"},
    {"value for help", {"--help=me"}, "--help", "'me'"},
    {"missing value at the end", {"--svg", "@SVG@", "--melody"}, "--melody needs a value", ""},
    {"bad option after help", {"--help", "--key", "H"}, "--key", "'H'"},
    {"bad option after a bad data directory",
     {"--data", "/nonexistent", "--bass", "x"},
     "--bass",
     "'x'"},
};

// Errors that need the chord table: found after the data files are read, and
// still before anything is written.
const Case tableCases[] = {
    {"unknown chord", {"--svg", "@SVG@", "--chord", "Cmaj13#11b9"}, "--chord", "'Cmaj13#11b9'"},
    {"chord name in other case", {"--chord", "MAJ"}, "--chord", "'MAJ'"},
    {"essential tone not selected",
     {"--svg", "@SVG@", "--tones", "0,4,7", "--essential", "0,10"},
     "--essential 0,10",
     "tone 10"},
    {"melody tone not selected", {"--tones", "0,4,7", "--melody", "2"}, "--melody", "2"},
    {"bass tone not selected",
     {"--svg", "@SVG@", "--tones", "0,4,7", "--bass", "11"},
     "--bass",
     "11"},
    {"draw past the voicings found", {"--svg", "@SVG@", "--draw", "20000"}, "--draw", "20000"},
    {"tuning neither a name nor notes", {"--tuning", "Nashville"}, "--tuning", "'Nashville'"},
    {"tuning of three notes", {"--tuning", "D2 A2 D3"}, "--tuning", "4 to 8 notes"},
    {"tuning note too low", {"--tuning", "Bb0 A2 D3 G3 A3 D4"}, "--tuning", "Bb0"},
    {"tuning names are exact", {"--tuning", "dadgad"}, "--tuning", "'dadgad'"},
    {"melody string not in the tuning", {"--melody-string", "A"}, "--melody-string", "'A'"},
    {"melody string on two strings",
     {"--svg", "@SVG@", "--tuning", "DADGAD", "--melody-string", "D"},
     "--melody-string",
     "1 or 4"},
    {"box past the voicings found", {"--box", "@DIR@/b.png", "--draw", "20000"}, "--draw", "20000"},
    {"box with nothing found", {"--box", "@DIR@/b.pdf", "--tones="}, "--box", "none was found"},
    {"wav with nothing found", {"--wav", "@DIR@/a.wav", "--tones="}, "--wav", "none was found"},
    {"sheet with nothing found",
     {"--sheet", "@DIR@/s.pdf", "--tones="},
     "--sheet",
     "none was found"},
    {"sheet line past the voicings found",
     {"--sheet", "@DIR@/s.svg", "--voicings", "1,3-5000"},
     "--voicings",
     "line 5000"},
    {"one bad output stops them all",
     {"--svg", "@SVG@", "--wav", "@DIR@/a.wav", "--box", "@DIR@/b.svg", "--draw", "19999"},
     "--draw",
     "19999"},
};

// Gives each test a directory of its own, so a test can check that a usage error left no file
// behind in it.
class UsageError : public testing::Test {
protected:
    void SetUp() override
    {
        // CTest runs each test as a process of its own, side by side.
        m_dir = fs::path(testing::TempDir()) /
                ("tavrin-usage-errors-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        // Clears anything left under the same name, so the emptiness check later starts from an
        // empty directory.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // @SVG@ as a whole argument becomes board.svg in the test directory. @DIR@ at the start
    // becomes the directory itself. @NAME@ anywhere becomes the directory's last component, so
    // "@DIR@/../@NAME@/./a.svg" names the same file as "@DIR@/a.svg" by another path.
    void expectUsageError(const Case& c, const fs::path& dataDir)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) {
            if (arg == "@SVG@")
                arg = (m_dir / "board.svg").string();
            if (arg.starts_with("@DIR@"))
                arg.replace(0, 5, m_dir.string());
            if (const std::size_t name = arg.find("@NAME@"); name != std::string::npos)
                arg.replace(name, 6, m_dir.filename().string());
        }
        const tests::FindRun run = tests::runFindCaptured(args, dataDir);
        // ExitUsage is the status 2 that the file header promises for every case here.
        EXPECT_EQ(run.status, ExitUsage) << run.err;
        // Nothing may reach standard output, not even a partial result.
        EXPECT_EQ(run.out, "");
        const std::string& message = run.err;
        EXPECT_TRUE(message.starts_with("tavrin-find: ")) << message;
        EXPECT_NE(message.find(c.option), std::string::npos) << message;
        EXPECT_NE(message.find(c.value), std::string::npos) << message;
        // The directory is the only place these arguments point to, so any file there, finished or
        // temporary, was written by the failed run.
        EXPECT_TRUE(fs::is_empty(m_dir))
            << "a usage error writes no file, not even a temporary one";
    }

    fs::path m_dir;
};

// With a data directory that does not exist, the message still names the bad option only if the
// options are checked before any data file is looked for.
TEST_F(UsageError, InTheOptionsStopsBeforeTheDataFiles)
{
    for (const Case& c : syntaxCases)
        expectUsageError(c, "/nonexistent");
}

TEST_F(UsageError, AgainstTheChordTableWritesNothing)
{
    // TAVRIN_DATA_DIR is a macro supplied to the build, so these cases read the real chord table
    // before they fail.
    for (const Case& c : tableCases)
        expectUsageError(c, TAVRIN_DATA_DIR);
}

// Values echoed in messages: a terminal escape, a bell or a newline from the
// command line never reaches the terminal as such, and a huge value is cut.
TEST_F(UsageError, ValuesAreShownEscapedAndCut)
{
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string shown;
    } cases[] = {
        {"escape and bell", {"--key", "\x1B[31mC\a"}, ExitUsage, "'\\x1B[31mC\\x07'"},
        {"huge value",
         {"--melody", std::string(131000, '9')},
         ExitUsage,
         "'" + std::string(100, '9') + "\u2026'"},
        {"newline in an unknown option", {"--a\nb"}, ExitUsage, "'--a\\x0Ab'"},
        {"newline in a chord name", {"--chord", "m\n7"}, ExitUsage, "'m\\x0A7'"},
        {"newline in the picture's path",
         {"--svg", "@DIR@/no\ndir/b.svg"},
         ExitDataError,
         "no\\x0Adir/b.svg'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        for (std::string& arg : args)
            if (arg.starts_with("@DIR@"))
                arg.replace(0, 5, m_dir.string());
        const tests::FindRun run = tests::runFindCaptured(args);
        EXPECT_EQ(run.status, c.status);
        const std::string& message = run.err;
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        // Under 400 bytes shows the huge value really was cut, not just echoed.
        EXPECT_LT(message.size(), 400u);
        for (const char byte : message)
            EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20)
                << "raw control byte " << int{byte} << " in " << message;
        // Each pass moves to just after the next newline. The walk ends when a newline is the
        // final byte, which makes line equal the size. Every line must start with "tavrin" or
        // "Try", so an escaped newline in a value cannot start a line of its own.
        for (std::size_t line = 0; line < message.size(); line = message.find('\n', line) + 1)
            EXPECT_TRUE(message.compare(line, 6, "tavrin") == 0 ||
                        message.compare(line, 3, "Try") == 0)
                << "a value split the message: " << message;
    }
}

} // namespace
} // namespace tavrin
