/*
 * Tests the song session. chooseSong parses ChordPro text and picks one voicing per distinct
 * chord, and it reports problems as text beginning with the file name. songAsPath turns that
 * choice into a progression with one entry per chord change, costed by movement. defineName forms
 * the chord name used in a define line.
 */
#include "session/songsession.h"

#include "progression/movement.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using tests::shippedTables;

TEST(SongSessionTest, TheSongAsAPathPlaysEachChangeWithItsChordsVoicing)
{
    const OpenedSong opened = chooseSong("{capo: 2}\n[G]a [C]b [G]c [D]d [Em]e\n[C]f [D]g [G]h\n",
                                         "in.cho", SearchSettings{}, shippedTables());
    ASSERT_TRUE(opened.opened()) << opened.error;
    const FoundSong& found = opened.found;
    // The movement costs below are measured on the instrument songInstrument derives from the song
    // and the default one.
    const Instrument instrument = songInstrument(found.song, SearchSettings{}.instrument);
    const FoundProgression path = songAsPath(found, instrument);
    // changes lists chord indexes in playing order, repeats included: eight entries here for the
    // four distinct chords G, C, D and Em.
    ASSERT_EQ(path.progression.chords.size(), found.song.changes.size());
    int sum = 0;
    for (std::size_t k = 0; k < found.song.changes.size(); ++k) {
        SCOPED_TRACE(k);
        const std::size_t chord = found.song.changes[k];
        EXPECT_EQ(path.progression.chords[k].symbol, found.song.chords[chord].name);
        EXPECT_EQ(path.voicing(k), found.voicing(chord));
        // The first change costs nothing, and each later one costs the movement from the previous
        // voicing. The running sum must equal both the path's total and the total chooseSong
        // reported.
        const int step =
            k == 0 ? 0 : movementCost(path.voicing(k - 1), path.voicing(k), instrument);
        EXPECT_EQ(path.path.steps[k], step);
        sum += step;
    }
    EXPECT_EQ(path.path.total, found.choice.total);
    EXPECT_EQ(sum, found.choice.total);
}

TEST(SongSessionTest, ProblemsAreTheMessagesTavrinFindGives)
{
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"unknown chord", "[C]a\n[Jm7]b\n", "in.cho line 2: unknown chord 'Jm7'"},
        {"no chords", "la la\n", "in.cho"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedSong opened = chooseSong(c.text, "in.cho", SearchSettings{}, shippedTables());
        EXPECT_FALSE(opened.opened());
        // Matched as a prefix: rfind from position 0 returns 0 only when the message starts with
        // the expected text, so the no-chords case checks just the file name.
        EXPECT_EQ(opened.error.rfind(c.error, 0), 0u) << opened.error;
    }
    // A file that cannot be read gives an unopened song.
    EXPECT_FALSE(
        openSong("/nonexistent/song.cho", "song.cho", SearchSettings{}, shippedTables()).opened());
}

TEST(SongSessionTest, ADefineNameHoldsNoSpaceOrBrace)
{
    const Instrument guitar = SearchSettings{}.instrument;
    const struct {
        const char* name;
        std::string title;
        Voicing voicing;
        std::string expected;
    } cases[] = {
        {"a plain title", "Cmaj7", Voicing{}, "Cmaj7"},
        {"degrees: the shape's name", "C (R 3 5 b7 7)", Voicing{0, 1, 3, 2, 3, Muted}, "C7"},
        {"nothing names it: the root", "C (R b9 #11)", Voicing{}, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(defineName(c.title, c.voicing, shippedTables().chords, guitar), c.expected);
    }
}

} // namespace
} // namespace tavrin
