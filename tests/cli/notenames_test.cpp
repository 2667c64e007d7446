// German note names from the command line: --note-names, its notice, and
// songs read with the names they are written in.

#include "cli/findcommand.h"
#include "shared/findrun.h"
#include "shared/scratchfolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavrin {
namespace {

using tests::FindRun;
using tests::runFindCaptured;

// This is the text after the "tavrin-find: " prefix; for a song, the song's path and ": " also
// come before it.
const std::string Notice = "reading H as B and B as Bb (German note names)\n";

TEST(NoteNamesOption, ChordInfoGivesTheKeyInEnglishAndSaysWhenAutomaticReadsGerman)
{
    struct Case {
        std::vector<std::string> args;
        std::string key;
        std::string err;
    };
    // With no --note-names, H7 and G/H are read as German and print the notice. B7, Ch7 and Es7
    // read without any notice. Naming german reads B as Bb. "Fis" gives F# even with english, so
    // that spelling is accepted in both modes.
    const Case cases[] = {
        {{"--symbol", "H7"}, "key B\n", "tavrin-find: " + Notice},
        {{"--symbol", "G/H"}, "key G\n", "tavrin-find: " + Notice},
        {{"--symbol", "B7"}, "key B\n", ""},
        {{"--symbol", "Ch7"}, "key C\n", ""},
        {{"--symbol", "Es7"}, "key Eb\n", ""},
        {{"--note-names", "german", "--symbol", "B"}, "key Bb\n", ""},
        {{"--note-names", "german", "--symbol", "Bb"}, "key Bb\n", ""},
        {{"--note-names", "german", "--symbol", "H"}, "key B\n", ""},
        {{"--symbol", "Fis", "--note-names", "english"}, "key F#\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        // --chord-info is added so each run prints the chord's key, which the case looks for as a
        // substring.
        args.push_back("--chord-info");
        const FindRun run = runFindCaptured(args);
        EXPECT_EQ(run.status, ExitDone) << run.err;
        EXPECT_NE(run.out.find(c.key), std::string::npos) << run.out;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(NoteNamesOption, ErrorsAreUsageErrors)
{
    // english refuses H; the naming value must be a known one; and german needs an option that
    // reads chord names.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--note-names", "english", "--symbol", "H7"},
         "bad value 'H7' for --symbol: cannot read 'H7'"},
        {{"--note-names", "dutch", "--symbol", "C"}, "bad value 'dutch' for --note-names"},
        {{"--note-names", "german", "--key", "C"}, "--note-names german needs --symbol or --song"},
    };
    for (const auto& [args, message] : cases) {
        // args[1] is the value of the first option, which is enough to tell the cases apart in a
        // failure.
        SCOPED_TRACE(args[1]);
        const FindRun run = runFindCaptured(args);
        EXPECT_EQ(run.status, ExitUsage);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

class GermanSongs : public tests::ScratchFolderTest {
protected:
    GermanSongs() : ScratchFolderTest("tavrin-german-") {}

    // Each call overwrites in.cho and returns its path. A run must finish before the next call
    // changes the file, as the paired runs in the tests below do. Binary mode writes the newlines
    // unchanged.
    std::string song(const std::string& text) const
    {
        std::ofstream(path("in.cho"), std::ios::binary) << text;
        return path("in.cho");
    }

    // The shapes of the printed lines, without their names.
    static std::vector<std::string> shapes(const std::string& out)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = out.substr(start, end - start);
            const std::size_t gap = line.find("  ");
            lines.push_back(gap == std::string::npos ? line : line.substr(gap));
        }
        return lines;
    }
};

// A song writing both H and B means B and Bb; one without H means B by B.
TEST_F(GermanSongs, ASongWithHReadsBAsBFlatAndKeepsItsNames)
{
    const FindRun english = runFindCaptured({"--song", song("[B]a [Bb]b [Em]c\n")});
    ASSERT_EQ(english.status, ExitDone) << english.err;
    EXPECT_EQ(english.err, "");

    const std::string german = song("[H]a [B]b [Emi]c\n");
    const FindRun automatic = runFindCaptured({"--song", german, "--chordpro", path("out.cho")});
    ASSERT_EQ(automatic.status, ExitDone) << automatic.err;
    EXPECT_EQ(automatic.err, "tavrin-find: " + german + ": " + Notice);
    EXPECT_EQ(automatic.out.substr(0, 3), "H  ");
    // German H, B and Emi must get the same shapes as English B, Bb and Em. The printed line and
    // the ChordPro output keep the name H as written.
    EXPECT_EQ(shapes(automatic.out), shapes(english.out));
    const std::string text = read(path("out.cho"));
    EXPECT_NE(text.find("{define: H base-fret"), std::string::npos) << text;
    EXPECT_NE(text.find("[H]a [B]b [Emi]c"), std::string::npos) << text;

    const FindRun named = runFindCaptured({"--song", german, "--note-names", "german"});
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(named.out, automatic.out);

    // With english forced, H is not a chord name, and the song fails as a data error.
    const FindRun refused = runFindCaptured({"--song", german, "--note-names", "english"});
    EXPECT_EQ(refused.status, ExitDataError);
    EXPECT_NE(refused.err.find("unknown chord 'H'"), std::string::npos) << refused.err;
}

// Cm7-5 is half-diminished: its define sounds C, Eb, Gb and Bb.
TEST_F(GermanSongs, SignedAlterationsReadAsTheirChordInASong)
{
    const FindRun signs = runFindCaptured({"--song", song("[Cm7-5]a [C7-9]b [A7+9]c\n")});
    const FindRun plain = runFindCaptured({"--song", song("[Cm7b5]a [C7b9]b [A7#9]c\n")});
    ASSERT_EQ(signs.status, ExitDone) << signs.err;
    // Both songs write in.cho, but signs has finished before plain rewrites it, so each run reads
    // its own text.
    EXPECT_EQ(shapes(signs.out), shapes(plain.out));
}

} // namespace
} // namespace tavrin
