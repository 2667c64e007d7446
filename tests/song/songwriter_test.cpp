/*
 * Checks songWithDefines, which takes a song's text, the song read from it and one Voicing per
 * chord. It inserts a define line for each chord that has none and that a define can name, and
 * keeps every other byte, the line endings, a byte-order mark and Latin-1 text. The `written`
 * helper builds the voicings in the order of the read song's chords from a name-to-shape map. A
 * fixture runs the external chordii program on each song before and after defines are added. The
 * written file must exit with status 0 and raise no complaint the original did not, apart from one
 * allowed for defines marked for a non-guitar instrument.
 */
#include "song/songwriter.h"

#include "data/tables.h"
#include "search/shape.h"
#include "shared/scratchfolder.h"
#include "song/foundsong.h"
#include "song/songdefine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tavrin {
namespace {

// The song read from `text` written back with `shapes` as the voicings of
// its chords.
std::string written(const std::string& text, const std::map<std::string, std::string>& shapes,
                    bool withFingers = false)
{
    const SongRead read = readSong(text, "s.cho", StandardTuning);
    EXPECT_TRUE(read.song) << read.error;
    if (!read.song)
        return {};
    // One voicing per chord, in the read song's chord order. `at` throws std::out_of_range for a
    // chord missing from `shapes`, and the parsed shape is dereferenced, so every map entry must
    // be a shape parseShape accepts.
    std::vector<Voicing> voicings;
    for (const SongChord& chord : read.song->chords)
        voicings.push_back(*parseShape(shapes.at(chord.name), StandardTuning).shape);
    return songWithDefines(text, *read.song, voicings, withFingers);
}

// Shapes by chord name; "ne Em" is a chord name containing a space, used for a chord that gets no
// define.
const std::map<std::string, std::string> shapes{{"Am", "x 0 2 2 1 0"},
                                                {"C", "x 3 2 0 1 0"},
                                                {"G", "3 2 0 0 0 3"},
                                                {"Bm", "x 2 4 4 3 2"},
                                                {"ne Em", "0 2 2 0 0 0"}};

TEST(SongWriter, AddsADefinePerChordAfterTheOpeningRunAndChangesNothingElse)
{
    // The cases fix where the new defines go: after the title and any blank line following it, at
    // the very start (just after a UTF-8 byte-order mark), or after an existing define. The new
    // lines use the song's own line ending, CR LF or LF. A chord defined anywhere, even by a
    // {chord:} line further down, gets no new define, and a song whose chords are all defined
    // comes back unchanged.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"after the title and a blank line", "{title: T}\n\n[Am]a [C]b\n[Am]c",
         "{title: T}\n\n{define: Am base-fret 1 frets x 0 2 2 1 0}\n"
         "{define: C base-fret 1 frets x 3 2 0 1 0}\n[Am]a [C]b\n[Am]c"},
        {"CR LF lines", "{title: T}\r\n[G]a\r\n",
         "{title: T}\r\n{define: G base-fret 1 frets 3 2 0 0 0 3}\r\n[G]a\r\n"},
        {"CR LF lines, a blank line after the title", "{title: T}\r\n\r\n[G]a\r\n",
         "{title: T}\r\n\r\n{define: G base-fret 1 frets 3 2 0 0 0 3}\r\n[G]a\r\n"},
        {"lyrics first, after the byte-order mark", "\xEF\xBB\xBF[Bm]a",
         "\xEF\xBB\xBF{define: Bm base-fret 1 frets x 2 4 4 3 2}\n[Bm]a"},
        {"a chord defined already keeps its define",
         "{define: C base-fret 3 frets x 1 3 3 3 1}\n[Am]a [C]b",
         "{define: C base-fret 3 frets x 1 3 3 3 1}\n{define: Am base-fret 1 frets x 0 2 2 1 0}\n"
         "[Am]a [C]b"},
        {"a define further down counts too",
         "[Am]a [C]b\n{chord: Am base-fret 1 frets x 0 2 2 1 0}\n",
         "{define: C base-fret 1 frets x 3 2 0 1 0}\n[Am]a [C]b\n"
         "{chord: Am base-fret 1 frets x 0 2 2 1 0}\n"},
        {"an unknown chord whose name no define can name gets none", "[Am]a [ne Em]b",
         "{define: Am base-fret 1 frets x 0 2 2 1 0}\n[Am]a [ne Em]b"},
        {"every chord defined", "{define: G base-fret 1 frets 3 2 0 0 0 3}\n[G]a",
         "{define: G base-fret 1 frets 3 2 0 0 0 3}\n[G]a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.text, shapes), c.expected);
    }
}

TEST(SongWriter, WritesALatin1SongBackInLatin1)
{
    // The map key is the UTF-8 form of the byte B0 that the song holds in Latin-1, so the read
    // song's chord name is in UTF-8. The written define must still carry the single Latin-1 byte.
    const std::map<std::string, std::string> latin1Shapes{{"C\xC2\xB0", "x 3 4 x 4 x"},
                                                          {"Am", "x 0 2 2 1 0"}};
    EXPECT_EQ(written("{title: Caf\xE9}\n[C\xB0]caf\xE9 [Am]b\n", latin1Shapes),
              "{title: Caf\xE9}\n{define: C\xB0 base-fret 1 frets x 3 4 x 4 x}\n"
              "{define: Am base-fret 1 frets x 0 2 2 1 0}\n[C\xB0]caf\xE9 [Am]b\n");
}

TEST(SongWriter, WritesFingersWhenAsked)
{
    // With withFingers set, a fingers list follows the frets: for Bm x 2 4 4 3 2 it is x 1 3 4 2
    // 1.
    EXPECT_EQ(written("[Bm]a", shapes, true),
              "{define: Bm base-fret 1 frets x 2 4 4 3 2 fingers x 1 3 4 2 1}\n[Bm]a");
}

// Each test gets its own scratch folder, prefixed "tavrin-chordii-"; path() and read() used below
// belong to ScratchFolderTest.
class ChordiiReads : public tests::ScratchFolderTest {
protected:
    ChordiiReads() : ScratchFolderTest("tavrin-chordii-") {}

    // What chordii complains about, without the lines it names (the defines
    // move the song's lines down).
    std::multiset<std::string> complaints(const std::string& file, int& status)
    {
        const std::string log = file + ".log";
        // `status` receives std::system's raw return value, not a decoded exit code, so only zero
        // versus non-zero is meaningful.
        status = std::system(("chordii -o /dev/null '" + file + "' 2>'" + log + "'").c_str());
        std::multiset<std::string> found;
        std::istringstream lines(read(log));
        std::string line;
        // Empty lines and lines that name the file are left out; a multiset keeps repeated
        // complaints, so a complaint appearing twice counts twice.
        while (std::getline(lines, line))
            if (!line.empty() && line.find("in file \"") == std::string::npos)
                found.insert(line);
        return found;
    }
};

TEST_F(ChordiiReads, TheWrittenSongAndComplainsOnlyAboutWhatTheSongHeld)
{
    // `command -v` looks chordii up on the PATH; when it is absent the test is skipped rather than
    // failed.
    if (std::system("command -v chordii >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chordii is not installed (scripts/install-deps test installs it)";
    // The tables findSong needs to choose voicings, including the named tunings used below.
    const Tables tables = *loadTables(TAVRIN_DATA_DIR).tables;
    const struct {
        const char* name;
        std::string text;
    } songs[] = {
        {"plain chords", "{title: Plain}\n[G]One [C]two [D]three [Em]four [G]\n"},
        {"a capo and an unusual chord",
         "{title: Capo}\n{capo: 3}\n# shapes of G\n[G]a [Cmaj7]b [F#m7b5]c [B7(b9)]d [Bb/D]e\n"},
        {"high shapes, a define of its own",
         "{t: High}\n{define: Am base-fret 5 frets 1 3 3 1 1 1}\n{artist: Someone}\n"
         "[Am]a [C#m7]b [E9]c [Am]d\n{soc}\n[Gsus4]x [G]y\n{eoc}\n"},
    };
    // chordii knows only six strings: it skips a define marked for another
    // instrument as an invalid directive, and complains of nothing else.
    const struct {
        const char* tuning;
        const char* song;
    } others[] = {
        {"Ukulele", "{title: Uke}\n[C]a [Am]b [F]c [G7]d\n"},
        {"Mandolin", "{title: Mandolin}\n{capo: 2}\n[G]a [C]b [D7]c\n"},
        {"Bass", "{title: Bass}\n[E5]a [A5]b [G5]c\n"},
        {"Baritone ukulele", "{title: Baritone}\n[G]a [Em]b\n"},
        {"7-string", "{title: Seven}\n[Am]a [E7]b\n"},
    };
    // Looks up a tuning by name. An unknown name records a failure and falls back to the first
    // tuning so the loop can continue.
    const auto instrument = [&tables](const std::string& name) {
        for (std::size_t t = 0; t < tables.tunings.size(); ++t)
            if (tables.tunings[t].name == name)
                return tables.tunings[t];
        ADD_FAILURE() << name;
        return tables.tunings[0];
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.tuning);
        SearchSettings settings;
        settings.instrument = instrument(other.tuning);
        settings.standardMuting = settings.doublingOff = false;
        const SongRead songRead = readSong(other.song, "in.cho", settings.instrument);
        ASSERT_TRUE(songRead.song) << songRead.error;
        // findSong chooses a voicing for each chord of the read song; its song and voicings are
        // what songWithDefines writes.
        const FoundSong found = findSong(*songRead.song, "in.cho", settings, tables);
        ASSERT_TRUE(found.found()) << found.message;
        const std::string written =
            songWithDefines(other.song, found.song, found.voicings(), false);
        // For these instruments every written define must carry the instrument's selector, as
        // `{define-<selector>: `.
        EXPECT_NE(written.find("{define-" + defineSelector(settings.instrument) + ": "),
                  std::string::npos)
            << written;
        // Written in binary so the bytes reach chordii exactly as the song and the writer produced
        // them.
        std::ofstream(path("in.cho"), std::ios::binary) << other.song;
        std::ofstream(path("out.cho"), std::ios::binary) << written;
        int inStatus = 0;
        int outStatus = 0;
        const std::multiset<std::string> before = complaints(path("in.cho"), inStatus);
        const std::multiset<std::string> after = complaints(path("out.cho"), outStatus);
        // Only the written file's status is checked; the original's status is collected but not
        // compared.
        EXPECT_EQ(outStatus, 0) << written;
        // Any complaint about the written file must already appear for the original. The one
        // exception is chordii's invalid-directive warning for the selector-marked define.
        for (const std::string& complaint : after)
            EXPECT_TRUE(before.count(complaint) > 0 ||
                        complaint == "WARNING: Invalid Directive : [define-" +
                                         defineSelector(settings.instrument) + "]")
                << complaint << "\n"
                << written;
    }
    // Guitar songs use the default instrument in SearchSettings, with only standardMuting turned
    // off.
    for (const auto& song : songs) {
        SCOPED_TRACE(song.name);
        SearchSettings settings;
        settings.standardMuting = false;
        const SongRead songRead = readSong(song.text, "in.cho", settings.instrument);
        ASSERT_TRUE(songRead.song) << songRead.error;
        const FoundSong found = findSong(*songRead.song, "in.cho", settings, tables);
        ASSERT_TRUE(found.found()) << found.message;
        std::ofstream(path("in.cho"), std::ios::binary) << song.text;
        std::ofstream(path("out.cho"), std::ios::binary)
            << songWithDefines(song.text, found.song, found.voicings(), false);
        int inStatus = 0;
        int outStatus = 0;
        const std::multiset<std::string> before = complaints(path("in.cho"), inStatus);
        const std::multiset<std::string> after = complaints(path("out.cho"), outStatus);
        EXPECT_EQ(outStatus, 0);
        // On failure the written file is printed next to the new complaint.
        for (const std::string& complaint : after)
            EXPECT_TRUE(before.count(complaint) > 0) << complaint << "\n" << read(path("out.cho"));
    }
}

} // namespace
} // namespace tavrin
