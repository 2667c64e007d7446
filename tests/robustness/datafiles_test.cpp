// Data files as users may really leave them: edited in any editor, saved in
// any encoding, or not text at all. Each either loads or ends in one clear
// message, the same from loadTables and from tavrin-find.

#include "cli/findcommand.h"
#include "data/tables.h"
#include "shared/findrun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// A valid chord skeleton that follows every good name line, so a case fails only on the line it
// means to break.
const std::string Major = "O---O--O----";
// A valid muting file ending in LF; it loads as MutingPatterns{"oooooo", "..oooo"}, so cases that
// break only chords.txt can fail on chords.txt alone.
const std::string GoodMuting = "oooooo\n..oooo\n";

// A fresh directory per test, removed afterwards.
class DataDir : public testing::Test {
protected:
    void SetUp() override
    {
        // Naming the directory after suite and test gives each test its own directory, and the
        // remove_all first clears anything an earlier run left there.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(testing::TempDir()) / "tavrin-robustness" /
                (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Gives back the owner rights that UnreadableFileNamesThePermission strips from this file;
        // in every other test the path does not exist, and the error_code overload keeps that
        // silent.
        fs::permissions(m_dir / "unreadable" / "chords.txt", fs::perms::owner_all, ignored);
        // The error_code overload means a failed cleanup never throws out of TearDown.
        fs::remove_all(m_dir, ignored);
    }

    // Writes `text` as the file `name` of a subdirectory `sub`.
    fs::path write(const std::string& sub, const std::string& name, const std::string& text)
    {
        fs::create_directories(m_dir / sub);
        // Binary mode writes the bytes exactly as given, so CR, NUL and non-UTF-8 bytes reach the
        // file unchanged; the temporary stream is flushed and closed at the end of the statement,
        // before any load.
        std::ofstream(m_dir / sub / name, std::ios::binary) << text;
        // Returns the directory, not the file, because loadTables and --data both take the
        // directory.
        return m_dir / sub;
    }

    fs::path m_dir;
};

using tests::FindRun;

FindRun find(const std::vector<std::string>& args)
{
    // Runs tavrin-find through runFindCaptured, which hands back the exit status and the captured
    // standard output and error text.
    return tests::runFindCaptured(args, "/nonexistent");
}

// The message loadTables gives must be what tavrin-find prints, with status 1
// and nothing on standard output.
void expectSameFromTavrinFind(const fs::path& dir, const std::string& error)
{
    // A listing and a search must fail alike, so the message cannot depend on what tavrin-find was
    // asked to do.
    for (const char* action : {"--list-chords", "--wide"}) {
        SCOPED_TRACE(action);
        const FindRun run = find({"--data", dir.string(), action});
        EXPECT_EQ(run.status, ExitDataError);
        // The message is printed once, followed by a single newline, with nothing added before or
        // after it.
        EXPECT_EQ(run.err, error + "\n");
        EXPECT_EQ(run.out, "");
    }
}

using HostileFile = DataDir;

TEST_F(HostileFile, EndsInAMessageThatNamesTheFileAndWhatIsWrong)
{
    // whole chooses between exact equality with message and only finding message inside the error.
    struct Case {
        const char* name;
        std::string chords;  // contents of chords.txt
        std::string muting;  // contents of muting.txt
        std::string message; // the whole message, or a part of it
        bool whole;
    };
    const std::string nulOnLine3 =
        "maj\n" + Major + "\n" + std::string("m\0in\n", 5) + Major + "\n";
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    const std::string utf16 = std::string("\xFF\xFEm\0a\0j\0\n\0", 10);
    const std::string notUtf16 = "chords.txt line 1 holds a NUL byte: the data files must be "
                                 "plain text (UTF-8 or Latin-1), not UTF-16 or binary";
    const std::string lfNote = "lines must end with LF or CR LF";
    const Case cases[] = {
        {"NUL byte in a name", nulOnLine3, GoodMuting,
         "chords.txt line 3 holds a NUL byte: the data files must be plain text (UTF-8 or "
         "Latin-1), not UTF-16 or binary",
         true},
        {"NUL byte in a muting pattern", "maj\n" + Major + "\n",
         std::string("oooooo\n..o\0oo\n", 14), "muting.txt line 2 holds a NUL byte", false},
        {"binary file", binary, GoodMuting, notUtf16, true},
        {"UTF-16 file", utf16, GoodMuting, notUtf16, true},
        {"name line without skeleton", "maj\n" + Major + "\nsus4", GoodMuting,
         "Wrong chord skeleton at sus4", true},
        {"chords with CR alone as line end", "maj\r" + Major + "\rm\r", GoodMuting,
         "Wrong chord skeleton at maj\\rO---O--O----\\rm\\r\nchords.txt line 1 holds a carriage "
         "return (CR) that does not end the line: " +
             lfNote,
         true},
        {"CR alone ends a skeleton line", "maj\nO---O--O----\rm\n" + Major + "\n", GoodMuting,
         "Wrong chord skeleton at maj\nchords.txt line 2 holds a carriage return (CR)", false},
        {"muting with CR alone as line end", "maj\n" + Major + "\n", "oooooo\r..oooo\r",
         "Wrong muting pattern: oooooo\\r..oooo\\r\nmuting.txt line 1 holds a carriage return "
         "(CR) that does not end the line: " +
             lfNote,
         true},
        {"control characters are written out", "m\x1b[2Jaj\n" + Major + " \n", GoodMuting,
         "Wrong chord skeleton at m\\x1B[2Jaj", true},
    };
    // Each case gets its own subdirectory named after it, so no case sees files left by another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = write(c.name, "chords.txt", c.chords);
        write(c.name, "muting.txt", c.muting);
        // Both files are written before loading, so any error comes from the broken file and not
        // from a missing one.
        const LoadResult result = loadTables(dir);
        EXPECT_FALSE(result.tables);
        if (c.whole)
            EXPECT_EQ(result.error, c.message);
        else
            EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        // The check uses loadTables' own error, so even the partly checked cases must match
        // tavrin-find byte for byte.
        expectSameFromTavrinFind(dir, result.error);
    }
}

TEST_F(HostileFile, ThatIsNoRegularFileIsRefusedWithoutReading)
{
    struct Case {
        const char* name;
        // Creates the kind of entry under test at the chords.txt path; muting.txt is always good,
        // so only chords.txt can fail.
        void (*make)(const fs::path& chords);
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "No such file or directory"},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
        // Reading a FIFO would wait for a writer for ever.
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "not a regular file"},
        // /dev/zero never ends.
        {"endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = write(c.name, "muting.txt", GoodMuting);
        // Runs after write has created the directory, so make can put the directory, FIFO or
        // symlink straight at the path.
        c.make(dir / "chords.txt");
        const LoadResult result = loadTables(dir);
        EXPECT_FALSE(result.tables);
        // The path in the message is absolute and is followed by the reason. The expected reasons
        // are the system's text for a missing file and a directory, and the phrase "not a regular
        // file" for a FIFO or a device.
        EXPECT_EQ(result.error, "Cannot read data file " +
                                    (fs::absolute(dir) / "chords.txt").string() + ": " + c.reason);
        expectSameFromTavrinFind(dir, result.error);
    }
}

TEST_F(HostileFile, FailingReadNamesTheReason)
{
    // A file whose reading fails after it opened: the process's own memory
    // image reads as an I/O error at offset 0, even for root.
    const fs::path ioError = write("read fails", "muting.txt", GoodMuting);
    // The target has to get past the check that refuses FIFOs and devices, so the error comes from
    // the read itself; the expected Input/output error rather than "not a regular file" shows that
    // it does.
    fs::create_symlink("/proc/self/mem", ioError / "chords.txt");
    const LoadResult failed = loadTables(ioError);
    EXPECT_EQ(failed.error, "Cannot read data file " +
                                (fs::absolute(ioError) / "chords.txt").string() +
                                ": Input/output error");
    expectSameFromTavrinFind(ioError, failed.error);
}

TEST_F(HostileFile, UnreadableFileNamesThePermission)
{
    const fs::path dir = write("unreadable", "chords.txt", "maj\n" + Major + "\n");
    write("unreadable", "muting.txt", GoodMuting);
    // Clears every permission bit, the owner's included; TearDown restores them.
    fs::permissions(dir / "chords.txt", fs::perms::none);
    // Root reads any file whatever its permissions (as in CI).
    if (access((dir / "chords.txt").c_str(), R_OK) == 0)
        GTEST_SKIP() << "running as a user whom permissions do not stop";
    const LoadResult result = loadTables(dir);
    EXPECT_FALSE(result.tables);
    EXPECT_EQ(result.error, "Cannot read data file " + (fs::absolute(dir) / "chords.txt").string() +
                                ": Permission denied");
    expectSameFromTavrinFind(dir, result.error);
}

TEST(LongLineInMessage, IsCutWithAnEllipsisWhileNormalNamesStayWhole)
{
    struct Case {
        const char* name;
        std::string line;  // a name line without skeleton
        std::string shown; // how the message shows it
    };
    // Exactly 100 characters: a line this long is still shown whole.
    const std::string hundred(100, 'a');
    // Each character is two bytes, so this line is 100 characters but 200 bytes; the cut counts
    // characters.
    std::string hundredUtf8; // "é" a hundred times
    for (int i = 0; i < 100; ++i)
        hundredUtf8 += "\xC3\xA9";
    // A cut line keeps its first 100 characters and adds one ellipsis. The 5,000,000-byte line
    // gives the same short text. In the UTF-8 case the cut falls between whole two-byte
    // characters. In the Latin-1 case each byte that is not valid UTF-8 becomes two bytes of
    // UTF-8, while valid UTF-8 is left alone.
    const Case cases[] = {
        {"a hundred characters stay whole", hundred, hundred},
        {"one more is cut", hundred + "bc", hundred + "\u2026"},
        {"an enormous line", hundred + std::string(5'000'000, 'z'), hundred + "\u2026"},
        {"UTF-8 is cut between characters", hundredUtf8 + "\xC3\xA9", hundredUtf8 + "\u2026"},
        {"Latin-1 is shown in UTF-8", "R\xE9 \xB0", "R\xC3\xA9 \xC2\xB0"},
        {"UTF-8 is shown unchanged", "R\xC3\xA9 \xE2\x99\xAF", "R\xC3\xA9 \xE2\x99\xAF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A lone name line with no skeleton is a chord-table error, and the same text is a bad
        // muting pattern; the two parsers must show the line in the same way.
        EXPECT_EQ(parseChordTable(c.line).error, "Wrong chord skeleton at " + c.shown);
        EXPECT_EQ(parseMutingPatterns(c.line).error, "Wrong muting pattern: " + c.shown);
    }
}

using UsualFile = DataDir;

TEST_F(UsualFile, LoadsWhateverTheEncodingAndLineEnds)
{
    struct Case {
        const char* name;
        std::string chords;
        std::string muting;
    };
    const std::string utf8Name = "C\xE2\x99\xAF"
                                 "7(\xE2\x99\xAD"
                                 "9)";             // C♯7(♭9)
    const std::string latin1Name = "Do maj\xE9ur"; // Do majéur
    const std::vector<std::string> names{utf8Name, latin1Name};
    // Builds a two-chord table with the line end `end`; with finalEnd false the file stops right
    // after the last skeleton, with no line end.
    const auto table = [&](const char* end, bool finalEnd) {
        return names[0] + end + Major + end + names[1] + end + Major + (finalEnd ? end : "");
    };
    // The mixed case puts LF and CRLF in one file. The byte-order mark case puts one at the start
    // of both files, and it must not become part of the first name or the first pattern.
    const Case cases[] = {
        {"LF", table("\n", true), "oooooo\n..oooo\n"},
        {"CRLF", table("\r\n", true), "oooooo\r\n..oooo\r\n"},
        {"LF, no final line end", table("\n", false), "oooooo\n..oooo"},
        {"CRLF, no final line end", table("\r\n", false), "oooooo\r\n..oooo"},
        {"mixed", names[0] + "\r\n" + Major + "\n" + names[1] + "\n" + Major + "\r\n",
         "oooooo\n..oooo\r\n"},
        {"byte-order mark", "\xEF\xBB\xBF" + table("\n", true), "\xEF\xBB\xBFoooooo\n..oooo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = write(c.name, "chords.txt", c.chords);
        write(c.name, "muting.txt", c.muting);
        const LoadResult result = loadTables(dir);
        ASSERT_TRUE(result.tables) << result.error;
        // Names keep their bytes exactly: no CR and no byte-order mark are left in them, and the
        // Latin-1 byte is not converted to UTF-8.
        EXPECT_EQ(result.tables->chords.names, names) << "names keep the file's bytes";
        EXPECT_EQ(result.tables->muting, (MutingPatterns{"oooooo", "..oooo"}));

        const FindRun list = find({"--data", dir.string(), "--list-chords"});
        EXPECT_EQ(list.status, ExitDone);
        // The listing prints the names unchanged, Latin-1 byte included, one per line.
        EXPECT_EQ(list.out, names[0] + "\n" + names[1] + "\n");
        // Searching by the Latin-1 name needs the name given on the command line to match the
        // stored bytes.
        const FindRun search = find({"--data", dir.string(), "--chord", latin1Name});
        EXPECT_EQ(search.status, ExitDone) << search.err;
    }
}

// Names from the files are printed as they are, except that no control
// character reaches the terminal.
TEST_F(UsualFile, ListingsWriteControlCharactersOut)
{
    // Chord names holding ESC and TAB: the listing writes ESC out as \x1B but keeps the TAB.
    const fs::path dir =
        write("listed", "chords.txt", "ma\x1B[2Jj\n" + Major + "\nm\tin\n" + Major);
    write("listed", "muting.txt", GoodMuting);
    // Tuning names holding BEL and a Latin-1 byte: BEL comes out as \x07, while the Latin-1 byte
    // stays unconverted in listings, unlike in error messages.
    write("listed", "tunings.txt", "Drop\aD\nD2 A2 D3 G3 B3 E4\nCaf\xE9\nD2 A2 D3 G3 B3 E4\n");
    // The tuning listing starts with Standard, which is not in the file. Both chords use the major
    // skeleton, so both match the shape x32010 and are named with C in front.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"chords", {"--list-chords"}, "ma\\x1B[2Jj\nm\tin\n"},
        {"tunings",
         {"--list-tunings"},
         "Standard  6 strings\nDrop\\x07D  6 strings\nCaf\xE9  6 strings\n"},
        {"names of a shape", {"--name", "x32010"}, "Cma\\x1B[2Jj  -\nCm\tin  -\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--data", dir.string()};
        // --data comes first and the case's own arguments follow it.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const FindRun run = find(args);
        EXPECT_EQ(run.status, ExitDone) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

// --data is a value from the command line like any other: a terminal escape
// in it is written out and a huge one is cut, while the file's name stays.
TEST(DataDirectoryInMessage, IsWrittenOutAndCut)
{
    // In the huge case the 120000-character directory becomes "/", 99 a's and an ellipsis: the
    // 100-character cut covers the whole directory, slash included, and /chords.txt is added after
    // the cut.
    const struct {
        const char* name;
        std::string dir;
        std::string shown;
    } cases[] = {
        {"terminal escape", "/nonexistent/\x1B[31mred", "/nonexistent/\\x1B[31mred/chords.txt: "},
        {"huge", "/" + std::string(120000, 'a'),
         "/" + std::string(99, 'a') + "\u2026/chords.txt: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FindRun run = find({"--data", c.dir, "--list-chords"});
        EXPECT_EQ(run.status, ExitDataError);
        EXPECT_NE(run.err.find("Cannot read data file " + c.shown), std::string::npos) << run.err;
        // The bound holds whatever the length of --data, since the directory is shown at 100
        // characters at most.
        EXPECT_LT(run.err.size(), 400u);
        // ESC must not appear anywhere in the error output, not only in the part the find above
        // checks.
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
    }
}

TEST_F(UsualFile, MillionChordTableLoadsWholeAndStaysUsable)
{
    constexpr int Count = 1'000'000;
    std::string text;
    // 26 bytes covers one entry: "chord " is 6, the number at most 6, then LF, 12 skeleton
    // characters and LF.
    text.reserve(Count * 26);
    for (int i = 0; i < Count; ++i)
        text.append("chord ").append(std::to_string(i)).append("\n").append(Major).append("\n");
    const fs::path dir = write("million", "chords.txt", text);
    write("million", "muting.txt", GoodMuting);

    const LoadResult result = loadTables(dir);
    ASSERT_TRUE(result.tables) << result.error;
    const ChordTable& chords = result.tables->chords;
    ASSERT_EQ(chords.size(), static_cast<std::size_t>(Count));
    // Names keep the file's order, so index i holds "chord i".
    EXPECT_EQ(chords.names[123'456], "chord 123456");
    // find returns the index of the name, so the last of the million is Count - 1.
    EXPECT_EQ(chords.find("chord 999999"), Count - 1);

    const FindRun last =
        find({"--data", dir.string(), "--chord", "chord 999999", "--muting", "any"});
    EXPECT_EQ(last.status, ExitDone) << last.err;
    const FindRun first = find({"--data", dir.string(), "--muting", "any"});
    // The last chord and a run without --chord can only give equal output because every entry has
    // the same skeleton.
    EXPECT_EQ(last.out, first.out) << "every chord of the file has the major skeleton";
}

} // namespace
} // namespace tavrin
