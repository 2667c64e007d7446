// tavrin-find --song: the chosen voicings as printed, the song's errors, and
// the song, sheet and MIDI file written from them.

#include "../board/minixml.h"
#include "cli/findcommand.h"
#include "shared/findrun.h"
#include "shared/scratchfolder.h"
#include "song/songreader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// TAVRIN_FIXTURES expands to a string literal that joins with the relative path at compile time.
const std::string SmallSong = TAVRIN_FIXTURES "/songs/small.cho";

// Each test gets its own scratch folder named from the "tavrin-song-" prefix; path(), m_dir and
// read() used below come from the scratch folder base.
class SongFiles : public tests::ScratchFolderTest {
protected:
    SongFiles() : ScratchFolderTest("tavrin-song-") {}

    std::string song(const std::string& name, const std::string& text) const
    {
        // Binary mode writes the text byte for byte, so CR and CR LF songs keep their endings; the
        // temporary stream closes at the end of the statement, before the path is returned.
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
};

// A song or a path in the voice-leading style: movement only, as before
// there were styles.
tests::FindRun runInVoiceLeading(std::vector<std::string> args)
{
    // Only runs that choose voicings, from a song or a progression, get --style voice-leading,
    // appended after the caller's options.
    const bool chooses = std::find(args.begin(), args.end(), "--song") != args.end() ||
                         std::find(args.begin(), args.end(), "--progression") != args.end();
    if (chooses)
        args.insert(args.end(), {"--style", "voice-leading"});
    return tests::runFindCaptured(args);
}

TEST_F(SongFiles, PrintsEachChordOnceThenTheTotal)
{
    // G is listed once though sung three times. The capo case's pinned D prints as x 5 7 7 7 5:
    // base fret 5 puts fret 1 at 5 and fret 3 at 7.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        {"a chord again is not listed again",
         "{title: Small Song}\n[G]a [C]b [G]c [D]d [Em]e\n[C]f [D]g [G]h\n",
         {},
         "G  3 2 0 x x x\nC  3 3 2 x x x\nD  2 0 0 x x x\nEm  3 2 2 x x x\n"
         "total movement 24, ease 117.226, weight 0.00, cost 24.00000\n"},
        {"a capo: the shapes' names, frets from the capo; a define pins",
         "{capo: 2}\n{define: D base-fret 5 frets x 1 3 3 3 1}\n[G]a [Em]b [C]c [D]d [G]e\n",
         {},
         "G  x 5 5 4 x x\nEm  x 7 5 4 x x\nC  x 7 5 5 x x\nD  x 5 7 7 7 5\n"
         "total movement 28, ease 81.332, weight 0.00, cost 28.00000\n"},
        {"a slash chord under a capo keeps its bass in the shape",
         "{capo: 2}\n[C/E]a [G]b [Am]c\n",
         {},
         "C/E  x x 2 0 1 x\nG  x x 0 0 0 x\nAm  x x 2 2 1 x\n"
         "total movement 8, ease 39.138, weight 0.00, cost 8.00000\n"},
        {"the search options apply",
         "[Am]a [E7]b\n",
         {"--tuning", "DADGAD", "--muting", "any"},
         "Am  x x x 9 12 10\nE7  x x x 9 11 12\n"
         "total movement 3, ease 31.240, weight 0.00, cost 3.00000\n"},
    };
    // Each case writes in.cho afresh, replacing the previous case's song.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--song", song("in.cho", c.text)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const tests::FindRun run = runInVoiceLeading(args);
        EXPECT_EQ(run.status, ExitDone) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(SongFiles, BadSongsAreNamedWithTheirLineAndWriteNothing)
{
    std::string distinct;
    for (int i = 0; i < 10000; ++i)
        distinct += "[C" + std::to_string(i) + "]x\n";
    // Every one of 24 chords next to most others, with thousands of voicings each.
    const char* names[] = {"C",  "Am", "F",   "G",  "Dm",    "E7", "Em",  "D",
                           "A7", "Bb", "Gm",  "C7", "Fmaj7", "Bm", "Ab",  "Eb",
                           "Cm", "B7", "F#m", "Db", "E",     "A",  "Dm7", "G7"};
    std::string crowded;
    for (std::size_t i = 0, at = 0; i < 200; ++i) {
        // Steps of 7 to 11 around the 24 names: from at 0, i = 0 gives 7 (D), i = 1 gives 15 (Eb),
        // i = 2 gives 24 % 24 = 0 (C), so each chord meets many neighbours over the 200 changes.
        at = (at + 7 + i % 5) % std::size(names);
        crowded += "[" + std::string(names[at]) + "]x ";
    }
    // 10 << 20 is 10485760 bytes, the count the message must give; the binary song is built with
    // length 7 so its NUL byte stays in the string.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> options;
        int status;
        std::string message; // the first line, after "tavrin-find: "
    } cases[] = {
        {"no chords",
         "{title: T}\nla\n",
         {},
         ExitDataError,
         "in.cho line 2: the song has no chord in [ ]"},
        {"an unknown chord",
         "[G]a\n[Jm7]b\n",
         {},
         ExitDataError,
         "in.cho line 2: unknown chord 'Jm7': cannot read 'Jm7': a symbol starts with a root, A to "
         "G"},
        {"an open bracket",
         "[G]a [C b\n",
         {},
         ExitDataError,
         "in.cho line 1: the bracket of '[C b' is not closed"},
        {"an open brace",
         "{title: T\n[G]a\n",
         {},
         ExitDataError,
         "in.cho line 1: the brace of '{title: T' is not closed"},
        {"capo 99",
         "{capo: 99}\n[G]a\n",
         {},
         ExitDataError,
         "in.cho line 1: capo '99' is not a fret from 0 to 12"},
        {"ten megabytes",
         std::string(10 << 20, 'a'),
         {},
         ExitDataError,
         "in.cho: a song is at most 1 MiB of text; this is 10485760 bytes"},
        {"binary",
         std::string("[G]\x01\x02\0\xFF", 7),
         {},
         ExitDataError,
         "in.cho line 1 holds a NUL byte: a song is text, not UTF-16 or binary"},
        {"ten thousand distinct chords",
         distinct,
         {},
         ExitDataError,
         "in.cho line 25: more than 24 distinct chords: 'C24' is one more"},
        {"a chord without voicing",
         "[C]a\n[G9(#11)]b\n",
         {"--melody-string", "3"},
         ExitDataError,
         "in.cho line 2: no voicing for G9(#11); narrowed by the melody string"},
        {"too complex",
         crowded,
         {"--doubling", "on", "--muting", "any", "--filters", "none", "--wide"},
         ExitDataError,
         "in.cho: song too complex: try --doubling off (or pin chords)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three outputs are asked for, so the folder check below shows that none is written
        // when the song fails.
        std::vector<std::string> args{
            "--song",  song("in.cho", c.text), "--chordpro", path("out.cho"),
            "--sheet", path("out.svg"),        "--midi",     path("out.mid")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const tests::FindRun run = runInVoiceLeading(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        // Only the first line of standard error is compared; the file is named by the scratch
        // folder's path joined to in.cho.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
                  "tavrin-find: " + m_dir.string() + "/" + c.message);
        // The folder holds one entry, in.cho itself, so no output file was left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1)
            << "only the song itself";
    }
}

TEST_F(SongFiles, AFileThatCannotBeReadIsCalledASong)
{
    // The second file name holds a 0xFF byte, which the message prints as the four characters
    // \xFF.
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"/nonexistent.cho", "Cannot read song /nonexistent.cho: No such file or directory"},
        {path("caf\xFF.cho"),
         "Cannot read song " + m_dir.string() + "/caf\\xFF.cho: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const tests::FindRun run = tests::runFindCaptured({"--song", c.file});
        EXPECT_EQ(run.status, ExitDataError);
        EXPECT_EQ(run.err, "tavrin-find: " + c.message + "\n");
    }
}

TEST_F(SongFiles, ChordProRefusesASongItsDefinesWouldTakePastTheReadersLimit)
{
    const std::string lyrics = "{title: T}\n[G]a [C]b\n# ";
    // Pads with one comment line so the song is exactly MaxSongBytes long: lyrics, MaxSongBytes -
    // lyrics.size() - 1 letters, then a newline; the defines the write would add take it past that
    // size.
    const std::string text = lyrics + std::string(MaxSongBytes - lyrics.size() - 1, 'a') + "\n";
    const std::string file = song("in.cho", text);
    // Checked once with a separate output and once with the song as its own output; either way
    // nothing is written and the song is unchanged.
    for (const std::string& out : {path("out.cho"), file}) {
        SCOPED_TRACE(out);
        const tests::FindRun run = tests::runFindCaptured({"--song", file, "--chordpro", out});
        EXPECT_EQ(run.status, ExitDataError);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tavrin-find: --chordpro " + out +
                               ": the song with its defines would be 1048660 bytes, past the 1 "
                               "MiB a song may hold to be read again\n");
        EXPECT_FALSE(fs::exists(path("out.cho")));
        EXPECT_EQ(read(file), text);
    }
}

TEST_F(SongFiles, AChordWithTooManyVoicingsAsksToNarrowTheSearch)
{
    // A tuning given by notes, open strings anywhere, wide windows, doubling on and no filters
    // give D7alt more voicings than the limit, and the output names that chord.
    const tests::FindRun run = runInVoiceLeading(
        {"--song", song("in.cho", "[C]a [D7alt]b\n"), "--tuning", "C2 G2 C3 F3 A3 D4",
         "--open-anywhere", "--wide", "--doubling", "on", "--muting", "any", "--filters", "none"});
    EXPECT_EQ(run.status, ExitLimit);
    EXPECT_EQ(run.out, "Please narrow your search: D7alt\n");
}

TEST_F(SongFiles, WritesTheSongBackWithItsDefines)
{
    // Run without and then with --chordpro-fingers; only the define lines differ between the two.
    for (const bool fingers : {false, true}) {
        SCOPED_TRACE(fingers);
        std::vector<std::string> args{"--song", SmallSong, "--chordpro", path("out.cho")};
        if (fingers)
            args.push_back("--chordpro-fingers");
        const tests::FindRun run = runInVoiceLeading(args);
        ASSERT_EQ(run.status, ExitDone) << run.err;
        // The defines go after the title and comment lines and before the first lyric line, in
        // first-appearance order, and the song's own lines are kept as written.
        EXPECT_EQ(read(path("out.cho")),
                  "{title: Small Song}\n# four chords and a repeat\n"
                  "{define: G base-fret 1 frets 3 2 0 x x x" +
                      std::string(fingers ? " fingers 2 1 0 x x x" : "") +
                      "}\n"
                      "{define: C base-fret 1 frets 3 3 2 x x x" +
                      std::string(fingers ? " fingers 2 3 1 x x x" : "") +
                      "}\n"
                      "{define: D base-fret 1 frets 2 0 0 x x x" +
                      std::string(fingers ? " fingers 1 0 0 x x x" : "") +
                      "}\n"
                      "{define: Em base-fret 1 frets 3 2 2 x x x" +
                      std::string(fingers ? " fingers 2 1 1 x x x" : "") +
                      "}\n"
                      "[G]Here we [C]go a[G]gain, [D]down the [Em]road\n[C]Home at [D]last [G]\n");
    }
}

void collectTexts(const XmlElement& element, std::vector<std::string>& texts)
{
    // Depth first, each element before its children, so texts come out in document order.
    if (element.name == "text")
        texts.push_back(element.text);
    for (const XmlElement& child : element.children)
        collectTexts(child, texts);
}

TEST_F(SongFiles, TheSheetHasTheTitleAndABoxPerChordInOrderOfFirstAppearance)
{
    const tests::FindRun run =
        runInVoiceLeading({"--song", SmallSong, "--sheet", path("song.svg")});
    ASSERT_EQ(run.status, ExitDone) << run.err;
    std::vector<std::string> texts;
    collectTexts(MiniXmlReader(read(path("song.svg"))).read(), texts);
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts.front().starts_with("Small Song")) << texts.front();
    std::vector<std::string> titles;
    // Keeps only the chord names, which must each appear once, in order of first appearance in the
    // song.
    for (const std::string& text : texts)
        if (text == "G" || text == "C" || text == "D" || text == "Em")
            titles.push_back(text);
    EXPECT_EQ(titles, (std::vector<std::string>{"G", "C", "D", "Em"}));
}

TEST_F(SongFiles, TheMidiFilePlaysEveryChangeAsTheProgressionOfTheChosenShapes)
{
    const struct {
        const char* name;
        std::string song;
        std::vector<std::string> progression; // the changes pinned to the chosen voicings
    } cases[] = {
        {"no capo",
         SmallSong,
         {"--progression", "G=320xxx C=332xxx G=320xxx D=200xxx Em=322xxx C=332xxx D=200xxx "
                           "G=320xxx"}},
        {"a capo sounds the chords higher",
         song("capo.cho", "{capo: 2}\n[G]a [Em]b [G]c [Em]d\n"),
         {"--progression", "A=x554xx F#m=x754xx A=x554xx F#m=x754xx", "--capo", "2"}},
    };
    // The song is run, then a progression pinned to the shapes it chose, with the same beats and
    // tempo; under capo 2 the progression names the sounding chords, G as A and Em as F#m, and
    // passes --capo 2 for the frets.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tests::FindRun fromSong = runInVoiceLeading(
            {"--song", c.song, "--midi", path("song.mid"), "--beats", "2", "--tempo", "100"});
        ASSERT_EQ(fromSong.status, ExitDone) << fromSong.err;
        std::vector<std::string> args = c.progression;
        args.insert(args.end(), {"--midi", path("path.mid"), "--beats", "2", "--tempo", "100"});
        const tests::FindRun fromPath = runInVoiceLeading(args);
        ASSERT_EQ(fromPath.status, ExitDone) << fromPath.err;
        EXPECT_EQ(read(path("song.mid")), read(path("path.mid")));
    }
}

// The song's changes, byte for byte: E4 for a beat, then B3, at 120 a minute.
TEST_F(SongFiles, TheMidiFileHoldsEachChangeForItsBeats)
{
    // Each define sounds a single open string, so each change plays one note.
    const std::string in = song("in.cho", "{define: E base-fret 1 frets x x x x x 0}\n"
                                          "{define: B base-fret 1 frets x x x x 0 x}\n[E]a [B]b\n");
    const tests::FindRun run = tests::runFindCaptured(
        {"--song", in, "--midi", path("song.mid"), "--beats", "1", "--tempo", "120"});
    ASSERT_EQ(run.status, ExitDone) << run.err;
    // The length 54 is passed so the embedded zero bytes stay in the string instead of ending it.
    const std::string expected("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0"
                               "MTrk\x00\x00\x00\x20"
                               "\x00\xFF\x51\x03\x07\xA1\x20\x00\xC0\x19"
                               "\x00\x90\x40\x60\x83\x60\x80\x40\x00" // E4
                               "\x00\x90\x3B\x60\x83\x60\x80\x3B\x00" // B3
                               "\x00\xFF\x2F\x00",
                               54);
    EXPECT_EQ(read(path("song.mid")), expected);
}

TEST_F(SongFiles, UsageErrors)
{
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--song", SmallSong, "--capo", "2"}, "--song cannot be used with --capo"},
        {{"--song", SmallSong, "--progression", "C"},
         "--song and --progression cannot be used together"},
        {{"--song", SmallSong, "--symbol", "C"}, "--song cannot be used with --symbol"},
        {{"--chordpro", "x.cho"}, "--chordpro x.cho needs --song"},
        {{"--song", SmallSong, "--chordpro-fingers"}, "--chordpro-fingers needs --chordpro"},
        {{"--song", SmallSong, "--chordpro", path("a"), "--midi", path("a")},
         "--midi and --chordpro name the same file"},
        {{"--song", ""}, "bad value '' for --song"},
    };
    // Each case must fail before writing anything: the scratch folder stays empty, and SmallSong
    // lies outside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const tests::FindRun run = runInVoiceLeading(c.args);
        EXPECT_EQ(run.status, ExitUsage);
        EXPECT_TRUE(run.err.starts_with("tavrin-find: " + c.message)) << run.err;
        EXPECT_TRUE(fs::is_empty(m_dir));
    }
}

TEST_F(SongFiles, OnlyTheChordProOutputMayNameTheSong)
{
    const std::string text = "{title: T}\n[G]a [C]b\n";
    // --midi and --sheet may not name the song file, whatever its extension, and the song must
    // survive unchanged.
    for (const auto& [option, name] : {std::pair{"--midi", "in.cho"}, {"--sheet", "in.svg"}}) {
        SCOPED_TRACE(option);
        const std::string file = song(name, text);
        const tests::FindRun run = tests::runFindCaptured({"--song", file, option, file});
        EXPECT_EQ(run.status, ExitUsage);
        EXPECT_TRUE(run.err.starts_with("tavrin-find: " + std::string(option) +
                                        " names the song file '" + file +
                                        "'; only --chordpro may write over it"))
            << run.err;
        EXPECT_EQ(read(file), text);
    }
    const std::string file = song("in.cho", text);
    // --chordpro may write over the song it reads; the rewritten song gains the defines.
    const tests::FindRun inPlace = tests::runFindCaptured({"--song", file, "--chordpro", file});
    EXPECT_EQ(inPlace.status, ExitDone) << inPlace.err;
    EXPECT_NE(read(file).find("{define: G "), std::string::npos);
}

TEST_F(SongFiles, WarnsOfADefineThatSoundsNoToneOfItsChordAndStillPlaysIt)
{
    // Fret 1 of string 4 sounds Eb, which C7 does not hold; under capo 2 the
    // shape named C7 sounds D7, and the string sounds F, which D7 does not hold.
    const struct {
        const char* name;
        std::string text;
        std::string warning; // after the file's name; empty: none
    } cases[] = {
        {"no tone of the chord", "{define: C7 base-fret 1 frets x x 1 x x x}\n[C7]a [G]b\n",
         "line 1: define of 'C7' sounds no tone of C7\n"},
        {"one tone is enough", "{define: C7 base-fret 1 frets x x 1 x x 0}\n[C7]a [G]b\n", ""},
        {"the tones the shape sounds under the capo",
         "{capo: 2}\n{define: C7 base-fret 1 frets x x 1 x x x}\n[C7]a [G]b\n",
         "line 2: define of 'C7' sounds no tone of C7\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tests::FindRun run = tests::runFindCaptured({"--song", song("in.cho", c.text)});
        EXPECT_EQ(run.status, ExitDone) << run.err;
        // The warning names the file and the line of the define; with no warning, standard error
        // stays empty.
        EXPECT_EQ(run.err, c.warning.empty()
                               ? ""
                               : "tavrin-find: warning: " + path("in.cho") + " " + c.warning);
        // The warned define still plays: C7 is listed first with it.
        EXPECT_TRUE(run.out.starts_with("C7  ")) << run.out;
    }
}

// The names stay as written; the sound moves, as under a capo the other way.
TEST_F(SongFiles, ATransposeSoundsTheChordsAfterItHigher)
{
    // Keeps each listed line from its two-space gap on, dropping the chord name, and stops at the
    // total line.
    const auto frets = [](const std::string& out) {
        std::vector<std::string> shapes;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line) && !line.starts_with("total");)
            shapes.push_back(line.substr(line.find("  ")));
        return shapes;
    };
    // {transpose: 2} moves G, C, D and G two semitones to A, D, E and A, the chords of the
    // sounding song, so both must get the same shapes; the Em before it is not moved.
    const tests::FindRun transposed = runInVoiceLeading(
        {"--song", song("t.cho", "[Em]a\n{transpose: 2}\n[G]a [C]b [D]c [G]d\n")});
    const tests::FindRun sounding =
        runInVoiceLeading({"--song", song("s.cho", "[Em]a\n[A]a [D]b [E]c [A]d\n")});
    ASSERT_EQ(transposed.status, ExitDone) << transposed.err;
    ASSERT_EQ(sounding.status, ExitDone) << sounding.err;
    EXPECT_TRUE(transposed.out.starts_with("Em  ")) << transposed.out;
    EXPECT_NE(transposed.out.find("\nG  "), std::string::npos) << transposed.out;
    EXPECT_EQ(frets(transposed.out), frets(sounding.out));
}

// What songbooks write: defines of names that are no symbol, the older
// define, a define that cannot be read, a grid bar in brackets.
TEST_F(SongFiles, ReadsSongsAsSongbooksWriteThem)
{
    const std::string text = "{define: Ice base-fret 1 frets 3 2 0 0 0 3}\n"
                             "{define: D_1 5 x 1 3 3 3 1}\n"
                             "{define: C base-fret 1 frets x 3 2 0 1}\n"
                             "[| Ice / / D_1 |]\n[Ice]a [D_1]b [C]c\n";
    const tests::FindRun run =
        runInVoiceLeading({"--song", song("in.cho", text), "--chordpro", path("out.cho")});
    ASSERT_EQ(run.status, ExitDone) << run.err;
    // D_1 in the older define form, base fret 5 then the frets, lists as x 5 7 7 7 5; Ice is no
    // symbol and still keeps its define.
    EXPECT_TRUE(run.out.starts_with("Ice  3 2 0 0 0 3\nD_1  x 5 7 7 7 5\nC  ")) << run.out;
    // The C define gives five frets for six strings, so it is skipped with a warning and C is
    // searched instead.
    EXPECT_EQ(run.err, "tavrin-find: warning: " + path("in.cho") +
                           " line 3: define of 'C': 5 frets for 6 strings; the define is "
                           "skipped\n");
    const std::string written = read(path("out.cho"));
    // The grid bar line and the lyrics are written back unchanged after the defines.
    EXPECT_EQ(written.substr(written.find("[| Ice")), "[| Ice / / D_1 |]\n[Ice]a [D_1]b [C]c\n");
    EXPECT_NE(written.find("{define: C base-fret 1 frets"), std::string::npos) << written;
}

TEST_F(SongFiles, ListsEveryUnknownChordAtOnceAndSkipsThemWhenAsked)
{
    // Three unknown chords, with Jm7 on two lines; the messages are expected once per chord, in
    // order of first appearance.
    const std::string text = "{title: T}\n[G]a [Jm7]b\n[Ice]c [G]d [C]e [Jm7]f\n[C7(b9 #11)]g\n";
    const std::string in = song("in.cho", text);
    const std::string unknown[] = {
        in + " line 2: unknown chord 'Jm7': cannot read 'Jm7': a symbol starts with a root, A to G",
        in + " line 3: unknown chord 'Ice': cannot read 'Ice'",
        in + " line 4: unknown chord 'C7(b9 #11)': it holds a space or a brace, which a {define} "
             "cannot name"};
    // Without --skip-unknown the run fails and writes no output file.
    const tests::FindRun refused = runInVoiceLeading({"--song", in, "--chordpro", path("out.cho")});
    EXPECT_EQ(refused.status, ExitDataError);
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(fs::exists(path("out.cho")));
    const tests::FindRun skipped =
        runInVoiceLeading({"--song", in, "--chordpro", path("out.cho"), "--skip-unknown"});
    EXPECT_EQ(skipped.status, ExitDone) << skipped.err;
    EXPECT_EQ(skipped.out.substr(0, skipped.out.find("total")), "G  x x 0 0 0 x\nC  x x 2 0 1 x\n");
    // Both runs give the same three messages, as errors when refused and as warnings when skipped.
    for (const auto& [run, prefix] :
         {std::pair{&refused, "tavrin-find: "}, std::pair{&skipped, "tavrin-find: warning: "}}) {
        std::istringstream lines(run->err);
        for (const std::string& expected : unknown) {
            std::string line;
            std::getline(lines, line);
            EXPECT_TRUE(line.starts_with(prefix + expected)) << line;
        }
    }
    // text.substr(11) drops "{title: T}\n", eleven characters, since the defines go right after
    // the title; the unknown chords stay in the written song.
    EXPECT_EQ(read(path("out.cho")), "{title: T}\n{define: G base-fret 1 frets x x 0 0 0 x}\n"
                                     "{define: C base-fret 1 frets x x 2 0 1 x}\n" +
                                         text.substr(11));
    // A song whose chords are all unknown fails even with --skip-unknown.
    const tests::FindRun none =
        runInVoiceLeading({"--song", song("none.cho", "[Ice]a [Jm7]b\n"), "--skip-unknown"});
    EXPECT_EQ(none.status, ExitDataError);
    EXPECT_TRUE(none.err.ends_with("tavrin-find: " + path("none.cho") +
                                   ": every chord of the song is unknown\n"))
        << none.err;
}

TEST_F(SongFiles, WritesAddedLinesInTheSongsOwnLineEnding)
{
    // The ending is a std::string, so the comparisons in the trace label compare text rather than
    // pointers.
    for (const std::string ending : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(ending == "\r" ? "CR" : ending == "\n" ? "LF" : "CR LF");
        const std::string head = "{title: T}" + ending + "{capo: 2}" + ending;
        const std::string rest = "[G]a [C]b" + ending;
        const tests::FindRun run =
            tests::runFindCaptured({"--song", song("in.cho", head + rest), "--style",
                                    "voice-leading", "--chordpro", path("out.cho")});
        ASSERT_EQ(run.status, ExitDone) << run.err;
        // Both added defines end in the song's own line ending, whatever it is.
        EXPECT_EQ(read(path("out.cho")), head + "{define: G base-fret 1 frets x x 0 0 0 x}" +
                                             ending + "{define: C base-fret 1 frets x x 2 0 1 x}" +
                                             ending + rest);
    }
}

} // namespace
} // namespace tavrin
