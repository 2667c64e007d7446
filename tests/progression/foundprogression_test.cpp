/*
 * Tests progressions typed as chord text. pinnedText rewrites one chord's word as a pinned
 * voicing. findProgression parses the text against the shipped tables and finds a lowest-cost path
 * of voicings. rankedVoicings orders one chord's voicings by the cost of the best path through
 * each, and pathSheet turns a found path into a sheet of chord boxes. The tests chain these: a
 * ranked voicing pinned back through the text must reproduce its cost, and a re-pinned copy of the
 * progression must match its ranked total. Empty or unreadable text yields a message instead of a
 * path.
 */
#include "session/progressionsheet.h"

#include "search/search.h"
#include "shared/shippedtables.h"
#include "shared/voicingof.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

using tests::voicingOf;

// Bound once and called as tables() in each test.
const auto& tables = tests::shippedTables;

TEST(PinnedText, ReplacesOnlyThatChordsWord)
{
    struct Case {
        const char* name;
        const char* text;
        std::size_t chord;
        const char* voicing;
        const char* pinned;
    };
    // Chord indexes count from 0 in typed order. Single-digit frets are written packed ("x 5 5 4 6
    // x " becomes x5546x), and any two-digit fret switches to the quoted, spaced form. An existing
    // pin, quoted or not, is replaced whole.
    const Case cases[] = {
        {"bar lines and spacing stay", "Dm7 |  G7 | Cmaj7", 1, "x 5 5 4 6 x ",
         "Dm7 |  G7=x5546x | Cmaj7"},
        {"a pin is replaced", "Dm7=x5756x G7", 0, "x x 0 2 1 1 ", "Dm7=xx0211 G7"},
        {"a two-digit fret is quoted with spaces", "C G", 1, "x 10 9 7 8 x ",
         "C G=\"x 10 9 7 8 x\""},
        {"a quoted pin is replaced whole", "C=\"x 3 2 0 1 0\" F", 0, "8 10 10 9 8 8 ",
         "C=\"8 10 10 9 8 8\" F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pinnedText(c.text, c.chord, voicingOf(c.voicing)), c.pinned);
    }
}

// A pin written back into the text reads as a pin of the same voicing.
TEST(PinnedText, FindsThePathThroughThePinnedVoicing)
{
    const SearchSettings settings;
    const FoundProgression found = findProgression("Dm7 G7 Cmaj7", settings, tables());
    ASSERT_TRUE(found.found());
    const std::vector<RankedVoicing> ranked = rankedVoicings(found, 1, settings.instrument);
    // The last ranked entry is the costliest voicing of chord 1 (G7). Its index selects the
    // voicing from chords[1].voicings.
    const RankedVoicing& other = ranked.back();
    const Voicing& voicing = found.progression.chords[1].voicings[other.index];
    const FoundProgression pinned =
        findProgression(pinnedText("Dm7 G7 Cmaj7", 1, voicing), settings, tables());
    ASSERT_TRUE(pinned.found()) << pinned.progression.message;
    EXPECT_EQ(pinned.voicing(1), voicing);
    // Re-searching the pinned text must cost exactly what the ranking reported for that voicing.
    EXPECT_EQ(pinned.path.cost, other.cost);
}

// Each voicing's total is that of the best path with it pinned; the path's
// own voicing comes first, and the pins of other chords hold.
TEST(RankedVoicings, TotalsAreThoseOfTheBestPathThroughEach)
{
    const SearchSettings settings;
    // Each text is tried at ease weights 0 and 150. The second text already pins chord 0, so the
    // totals for chord 1 must respect that pin.
    for (const int weight : {0, 150})
        for (const char* text : {"Dm7 G7 Cmaj7", "Am7=x0201x D7 Gmaj7"}) {
            SCOPED_TRACE(std::string(text) + ", ease weight " + std::to_string(weight));
            const FoundProgression found = findProgression(text, settings, tables(), weight);
            ASSERT_TRUE(found.found());
            const std::vector<RankedVoicing> ranked = rankedVoicings(found, 1, settings.instrument);
            ASSERT_EQ(ranked.size(), found.progression.chords[1].voicings.size());
            // The first entry is the unpinned path's own choice, so its cost equals the path cost.
            EXPECT_EQ(ranked.front().cost, found.path.cost);
            // Costs must never decrease down the list, and equal costs must be ordered by
            // ascending index.
            for (std::size_t k = 1; k < ranked.size(); ++k) {
                EXPECT_LE(ranked[k - 1].cost, ranked[k].cost);
                if (ranked[k - 1].cost == ranked[k].cost) {
                    EXPECT_LT(ranked[k - 1].index, ranked[k].index);
                }
            }
            // Three entries are spot-checked (first, middle, last). Chord 1 is pinned in a copy,
            // and bestPath is recomputed with the same ease weight.
            for (const RankedVoicing& r :
                 {ranked.front(), ranked[ranked.size() / 2], ranked.back()}) {
                FoundProgression pinned = found;
                pinned.progression.chords[1].pin = r.index;
                const Candidates candidates = pinned.progression.candidates();
                EXPECT_EQ(bestPath(candidates, settings.instrument,
                                   easeCosts(candidates, settings.instrument, weight))
                              .cost,
                          r.cost);
            }
        }
}

// progressionBase must ignore the window's key, tones, melody and bass, but not its windowSpan.
TEST(FindProgression, KeyTonesMelodyAndBassOfTheWindowChangeNothing)
{
    SearchSettings window;
    window.key = 4;
    window.toneSelected.set(1);
    window.melodyTone = 2;
    window.bassTone = 7;
    EXPECT_EQ(progressionBase(window), progressionBase(SearchSettings{}));
    window.windowSpan = WideSpan;
    EXPECT_NE(progressionBase(window), progressionBase(SearchSettings{}));
}

TEST(FindProgression, EmptyOrUnreadableTextIsAProblemWithItsMessage)
{
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // " | " holds only a bar line, so no chord symbol is found.
    const Case cases[] = {
        {"nothing", " | ", "a progression needs at least one chord symbol"},
        {"an unclosed quote", "C=\"x 3", "a quote is not closed in 'C=\"x 3'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FoundProgression found = findProgression(c.text, SearchSettings{}, tables());
        EXPECT_FALSE(found.found());
        EXPECT_EQ(found.progression.message, c.message);
    }
}

// The sheet holds the path's voicings in order, titled with the symbols as
// typed, drawn as asked.
TEST(PathSheet, BoxesAreThePathInOrderAsStyled)
{
    const SearchSettings settings;
    const FoundProgression found = findProgression("Dm7 | G7/F Cmaj7", settings, tables());
    ASSERT_TRUE(found.found());
    // The sheet is built once with both style flags off and once with both on.
    for (const PathBoxStyle style : {PathBoxStyle{false, false}, PathBoxStyle{true, true}}) {
        SCOPED_TRACE(style.leftHanded ? "left-handed, notes below" : "plain");
        const SheetInput sheet = pathSheet(found, settings, tables().chords, style, Paper::Letter);
        EXPECT_EQ(sheet.paper, Paper::Letter);
        // rfind with position 0 is a prefix test. The title starts with the symbols joined by
        // single spaces, without the bar line, followed by ", ".
        EXPECT_EQ(sheet.title.rfind("Dm7 G7/F Cmaj7, ", 0), 0u) << sheet.title;
        ASSERT_EQ(sheet.boxes.size(), 3u);
        const char* titles[] = {"Dm7", "G7/F", "Cmaj7"};
        for (std::size_t k = 0; k < 3; ++k) {
            const ChordBoxInput& box = sheet.boxes[k];
            EXPECT_EQ(box.title, titles[k]);
            EXPECT_EQ(box.voicing, found.voicing(k));
            EXPECT_EQ(box.leftHanded, style.leftHanded);
            // A box counts as labelled if any bottom label is non-empty, and this must match
            // notesBelow.
            const bool labelled = std::any_of(box.bottomLabels.begin(), box.bottomLabels.end(),
                                              [](const std::string& l) { return !l.empty(); });
            EXPECT_EQ(labelled, style.notesBelow);
        }
    }
}

} // namespace
} // namespace tavrin
