// tavrin-find --progression: the path as printed, its errors, and the sheet,
// sound and MIDI file written from it.

#include "../board/minixml.h"
#include "../sound/wavreader.h"
#include "cli/findcommand.h"
#include "shared/scratchfolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// This local FindRun holds only the status and the two streams. It is not the tests::FindRun used
// in the other files.
struct FindRun {
    int status;
    std::string out, err;
};

// In the voice-leading style: movement only, as before there were styles.
FindRun find(std::vector<std::string> args)
{
    // The style option is appended after the caller's arguments. runFind is given TAVRIN_DATA_DIR,
    // so these runs use the real data tables, not the test fixtures.
    args.insert(args.end(), {"--style", "voice-leading"});
    std::ostringstream out, err;
    const int status = runFind(args, TAVRIN_DATA_DIR, out, err);
    return {status, out.str(), err.str()};
}

TEST(Progression, PrintsThePathOrSaysWhichChordIsWrong)
{
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err; // the first line
    } cases[] = {
        {"costs and fingers",
         {"--progression", "Dm7 G7 Cmaj7", "--costs", "--fingers"},
         ExitDone,
         "Dm7  5 5 3 5 x x | 2 3 1 4 x x  ease 17.292\n"
         "G7  3 5 3 4 x x | 1 4 2 3 x x  ease 12.042  +3\n"
         "Cmaj7  3 3 2 4 x x | 2 3 1 4 x x  ease 15.945  +4\n"
         "total movement 7, ease 45.279, weight 0.00, cost 7.00000\n",
         ""},
        {"bar lines and a quoted pin",
         {"--progression", "| Dm7=\"x 5 7 5 6 x\" | G7 | Cmaj7 |"},
         ExitDone,
         "Dm7  x 5 7 5 6 x\nG7  x 5 5 4 6 x\nCmaj7  x 3 5 4 5 x\n"
         "total movement 8, ease 37.928, weight 0.00, cost 8.00000\n",
         ""},
        {"the options' settings",
         {"--progression", "C", "--capo", "3", "--wide"},
         ExitDone,
         "C  x x x 2 2 0\ntotal movement 0, ease 8.880, weight 0.00, cost 0.00000\n",
         ""},
        {"an unreadable symbol",
         {"--progression", "Dm7 G7X"},
         ExitUsage,
         "",
         "tavrin-find: --progression: chord 2 'G7X': cannot read 'X'"},
        {"a pin that is not a voicing of the chord",
         {"--progression", "C=x02210 G"},
         ExitUsage,
         "",
         "tavrin-find: --progression: chord 1 'C': 'x02210': tone 6/13 is not selected"},
        {"a slash bass passes the filters, another major 7th below the root does not",
         {"--progression", "G G/F#=\"2 x 4 4 3 3\"", "--doubling", "on"},
         ExitUsage,
         "",
         "tavrin-find: --progression: chord 2 'G/F#': '2 x 4 4 3 3': No root above major 7th: "
         "Root on string 1 is above maj 7 on string 4"},
        {"a quote left open",
         {"--progression", "C=\"x 3 2"},
         ExitUsage,
         "",
         "tavrin-find: --progression: a quote is not closed in 'C=\"x 3 2'"},
        {"no chord",
         {"--progression", " | "},
         ExitUsage,
         "",
         "tavrin-find: --progression needs at least one chord symbol"},
        {"a chord without voicing",
         {"--progression", "C G9(#11)", "--melody-string", "3"},
         ExitDataError,
         "",
         "tavrin-find: no voicing for G9(#11) (chord 2); narrowed by the melody string"},
        {"a chord with too many voicings",
         {"--progression", "C D7alt", "--tuning", "C2 G2 C3 F3 A3 D4", "--open-anywhere", "--wide",
          "--doubling", "on", "--muting", "any", "--filters", "none"},
         ExitLimit,
         "Please narrow your search: D7alt\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FindRun run = find(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // Only the first line of the error text is compared, so any lines after it may change
        // freely.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err);
    }
}

// Past its work budget a progression names the one option that would shrink
// it most, each chord keeping a voicing.
TEST(Progression, TooComplexNamesTheOptionThatShrinksItMost)
{
    std::string twelve, threeHundred;
    // The first 12 loop passes fill twelve and the other 288 fill threeHundred. Appending twelve
    // then brings threeHundred to 300 chords.
    for (int i = 0; i < 300; ++i)
        (i < 12 ? twelve : threeHundred) += "C7alt ";
    threeHundred += twelve;
    const struct {
        const char* name;
        std::string progression;
        std::vector<std::string> options;
        std::string advice;
    } cases[] = {
        {"doubling on gives the most voicings",
         twelve,
         {"--doubling", "on", "--muting", "any", "--wide", "--filters", "none", "--open-anywhere"},
         "--doubling off"},
        {"then any muting pattern",
         threeHundred,
         {"--muting", "any", "--wide", "--filters", "none", "--open-anywhere"},
         "--muting standard"},
    };
    // The advice depends on the options given. With doubling on, turning doubling off is named.
    // Without it, standard muting is named instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--progression", c.progression};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const FindRun run = find(args);
        EXPECT_EQ(run.status, ExitDataError);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tavrin-find: progression too complex: try " + c.advice + "\n");
    }
    // Three of these chords are well within it.
    const FindRun three =
        find({"--progression", "C7alt F7alt C7alt", "--doubling", "on", "--muting", "any", "--wide",
              "--filters", "none", "--open-anywhere"});
    EXPECT_EQ(three.status, ExitDone) << three.err;
}

class ProgressionFiles : public tests::ScratchFolderTest {
protected:
    ProgressionFiles() : ScratchFolderTest("tavrin-progression-") {}
};

// Walks the tree depth-first, so texts come out in document order.
void collectTexts(const XmlElement& element, std::vector<std::string>& texts)
{
    if (element.name == "text")
        texts.push_back(element.text);
    for (const XmlElement& child : element.children)
        collectTexts(child, texts);
}

TEST_F(ProgressionFiles, SheetSoundAndMidiFollowThePath)
{
    const FindRun run =
        find({"--progression", "Dm7 G7 Cmaj7/E", "--sheet", path("path.svg"), "--wav",
              path("path.wav"), "--midi", path("path.mid"), "--tempo", "120", "--beats", "2"});
    ASSERT_EQ(run.status, ExitDone) << run.err;

    std::vector<std::string> texts;
    collectTexts(MiniXmlReader(read(path("path.svg"))).read(), texts);
    std::vector<std::string> titles;
    for (const std::string& text : texts)
        if (text == "Dm7" || text == "G7" || text == "Cmaj7/E")
            titles.push_back(text);
    // Filtering to the three symbols and comparing the order checks that each chord has its box,
    // in sequence.
    EXPECT_EQ(titles, (std::vector<std::string>{"Dm7", "G7", "Cmaj7/E"})) << "a box per chord";

    const testing::WavFile wav = testing::readWav(read(path("path.wav")));
    ASSERT_TRUE(wav.valid) << wav.problem;
    // Three chords of two beats at 120 beats a minute last 3 seconds, and the test expects 3 ×
    // 48000 = 144000 samples.
    EXPECT_EQ(wav.samples.size(), 3u * 48000u) << "three chords of two beats at 120";

    const std::string midi = read(path("path.mid"));
    // Every standard MIDI file begins with the "MThd" header chunk.
    EXPECT_EQ(midi.substr(0, 4), "MThd");
    EXPECT_NE(midi.find(std::string("\xFF\x51\x03\x07\xA1\x20", 6)), std::string::npos)
        << "120 beats a minute: 500000 microseconds a beat";
}

TEST_F(ProgressionFiles, ASoundPastHalfAnHourIsAUsageErrorAndWritesNothing)
{
    // Ten chords of 64 beats at 20 a minute last 32 minutes.
    const FindRun run = find({"--progression", "C G C G C G C G C G", "--wav", path("x.wav"),
                              "--beats", "64", "--tempo", "20", "--midi", path("x.mid")});
    EXPECT_EQ(run.status, ExitUsage);
    EXPECT_EQ(run.out, "");
    // 10 chords × 64 beats = 640 beats. At 20 a minute that is 32 minutes, or 1920 seconds, which
    // is over the 30-minute cap.
    EXPECT_TRUE(run.err.starts_with("tavrin-find: --wav: 10 chords of 64 beats at 20 beats a "
                                    "minute last 1920 seconds; a sound file lasts at most 30 "
                                    "minutes\n"))
        << run.err;
    // The MIDI file must not be written either, so the length is checked before any output file is
    // created.
    EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(ProgressionFiles, TwoOutputsInOneFileIsAUsageError)
{
    // Both outputs name "x". The clash must be reported before either file is written, so the
    // folder stays empty.
    const FindRun run = find({"--progression", "C G", "--wav", path("x"), "--midi", path("x")});
    EXPECT_EQ(run.status, ExitUsage);
    EXPECT_NE(run.err.find("--wav and --midi name the same file"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(m_dir));
}

} // namespace
} // namespace tavrin
