// A song's text moved to another key: the names renamed, the pins moved,
// every other byte kept.

#include "song/songtranspose.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Reads `text` as a song in standard tuning, then transposes that same text by `semitones`. A
// failed read records a test failure and returns an empty TransposedSong, so the caller's
// comparisons fail instead of dereferencing a missing song.
TransposedSong transposed(const std::string& text, int semitones,
                          NoteNames names = NoteNames::Automatic)
{
    const SongRead read = readSong(text, "in.cho", StandardTuning);
    EXPECT_TRUE(read.song) << read.error;
    if (!read.song)
        return {};
    return transposeSongText(text, *read.song, semitones, names, StandardTuning, "in.cho");
}

TEST(SongTranspose, RenamesTheChordsTheKeyAndTheDefinesOnly)
{
    // The input mixes text that must stay as it is with chords that must be renamed. The text that
    // stays is the bracket in the title, the comment line, the tab section, [|], [N.C.] and the
    // define named Ring. The input also keeps CR LF endings and has a line continued by a
    // backslash.
    const std::string song =
        "{title: [C] stays}\r\n"
        "{key: Db}\r\n"
        "{define: Gb base-fret 2 frets 1 3 3 2 1 1}\r\n"
        "{define: Ring base-fret 1 frets x 0 2 2 1 0 fingers x 0 2 3 1 0}\r\n"
        "# a comment [C]\r\n"
        "[Db]Hello [Gb/Bb]there [Ab7sus4]my [ Bbm ]friend [Ring]x [|] [N.C.]\r\n"
        "{start_of_tab}\r\n[C] a tab\r\n{end_of_tab}\r\n"
        "[Ebm7]End\\\r\n of a [Db]line\r\n";
    // Traced up 2 semitones: Db becomes Eb, Gb/Bb becomes Ab/C, the spaced [ Bbm ] becomes [ Cm ]
    // with its spaces kept, and Ebm7 becomes Fm7. The Gb define keeps its frets while its
    // base-fret goes from 2 to 4. Ring stays at base-fret 1 under its own name, has each played
    // string raised 2 frets and its fingers renumbered.
    const std::string expected =
        "{title: [C] stays}\r\n"
        "{key: Eb}\r\n"
        "{define: Ab base-fret 4 frets 1 3 3 2 1 1}\r\n"
        "{define: Ring base-fret 1 frets x 2 4 4 3 2 fingers x 1 3 4 2 1}\r\n"
        "# a comment [C]\r\n"
        "[Eb]Hello [Ab/C]there [Bb7sus4]my [ Cm ]friend [Ring]x [|] [N.C.]\r\n"
        "{start_of_tab}\r\n[C] a tab\r\n{end_of_tab}\r\n"
        "[Fm7]End\\\r\n of a [Eb]line\r\n";
    const TransposedSong moved = transposed(song, 2);
    EXPECT_EQ(moved.text, expected);
    // No warnings, since every pin of both defines still lands on the neck after the move.
    EXPECT_TRUE(moved.warnings.empty());
}

TEST(SongTranspose, UpThenDownGivesTheSameBytes)
{
    // Each song is moved up by every amount from 1 to MaxSongTranspose and back down. The text
    // must differ after the move up and match byte for byte after the move down. This covers the
    // choice of sharps or flats, a key line, German names, defines, Latin-1 bytes and capo and
    // transpose directives.
    const struct {
        const char* name;
        std::string text;
        // Only the German case sets the notation; every other song is read with Automatic names.
        NoteNames names = NoteNames::Automatic;
    } songs[] = {
        {"flats, a key of its own", "{key: Db}\n[Db]a [Gb]b [Ab7]c [Bbm]d [Ebm7/Db]e\n"},
        {"sharps, no key", "[A]a [F#m]b [C#m7]c [E/G#]d [G#dim]e [D]f\n"},
        {"a minor key", "{key: Am}\n[Am]a [Dm]b [E7]c [G#dim7]d [F]e [C/G]f\n"},
        {"German names", "[D]a [H7]b [Em]c [Fis]d [A/Cis]e [B]f\n", NoteNames::German},
        {"defines, open and barred",
         "{define: Am base-fret 1 frets x 0 2 2 1 0}\n"
         "{define: F base-fret 1 frets 1 3 3 2 1 1}\n[Am]a [F]b [C]c\n"},
        {"Latin-1", "{title: Caf\xE9}\n[C]caf\xE9 [G]b [Am]c\n"},
        {"a capo and a transpose", "{capo: 3}\n[G]a [C]b\n{transpose: 2}\n[D]c [G]d\n"},
    };
    for (const auto& song : songs)
        for (int semitones = 1; semitones <= MaxSongTranspose; ++semitones) {
            SCOPED_TRACE(std::string(song.name) + " up " + std::to_string(semitones));
            const TransposedSong up = transposed(song.text, semitones, song.names);
            // Guards the round trip from passing trivially because the move up changed nothing.
            EXPECT_NE(up.text, song.text);
            EXPECT_EQ(transposed(up.text, -semitones, song.names).text, song.text);
        }
}

// The cases run with Automatic names, so German spelling is picked up from the song itself. The
// moved chords are written in German again, e.g. Fis up 2 is As and H7 up 2 is Des7. Where the
// case lists it, Bb is written instead.
TEST(SongTranspose, GermanNamesStayGermanAndKeepTheirSound)
{
    const struct {
        const char* song;
        int semitones;
        const char* moved;
    } cases[] = {
        {"[Fis]a [H7]b [E]c [B]d\n", 2, "[As]a [Des7]b [Ges]c [C]d\n"},
        {"[Fis]a [H7]b [E]c\n", -2, "[E]a [A7]b [D]c\n"},
        {"[Es]a [B]b [As/C]c\n[F]d [H]e\n", 2, "[F]a [C]b [Bb/D]c\n[G]d [Des]e\n"},
        // Nothing would write H, so B would read as B natural: Bb it is.
        {"[A]a [H7]b\n", 1, "[Bb]a [C7]b\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.song);
        EXPECT_EQ(transposed(c.song, c.semitones).text, c.moved);
    }
}

TEST(SongTranspose, APinOffTheNeckIsDroppedWithAWarningNamingIt)
{
    const std::string song = "{title: T}\n{define: Am base-fret 1 frets x 0 2 2 1 0}\n"
                             "{define: Bm base-fret 20 frets x 1 3 3 2 1}\n[Am]a [Bm]b\n";
    const TransposedSong down = transposed(song, -1);
    EXPECT_EQ(down.text,
              "{title: T}\n{define: A#m base-fret 19 frets x 1 3 3 2 1}\n[G#m]a [A#m]b\n");
    ASSERT_EQ(down.warnings.size(), 1U);
    EXPECT_NE(down.warnings[0].find("line 2"), std::string::npos) << down.warnings[0];
    EXPECT_NE(down.warnings[0].find("'Am'"), std::string::npos) << down.warnings[0];
    const TransposedSong up = transposed(song, 2);
    ASSERT_EQ(up.warnings.size(), 1U);
    EXPECT_NE(up.warnings[0].find("'Bm'"), std::string::npos) << up.warnings[0];
}

} // namespace
} // namespace tavrin
