/*
 * Tests explainShape, which takes one shape, the search settings and the muting patterns and
 * returns a verdict plus the rules the shape breaks, worded in the player's terms. Fixed cases
 * check the exact text and order of each reason, the verdict when the shape passes but lies past
 * the search limit, and the 1-based line of a found shape in the ease-sorted list. A seeded random
 * test then checks against runSearch itself: a shape has no reasons exactly when an unlimited
 * search lists it.
 */
#include "search/explain.h"

#include "search/ease.h"
#include "search/shape.h"
#include "searchcases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace tavrin {
namespace {

using test::openSettings;

// Parses against standard tuning; a parse error is reported as a non-fatal failure, and an empty
// voicing comes back so the test can go on.
Voicing shapeOf(std::string_view text)
{
    const ShapeParse parsed = parseShape(text, StandardTuning);
    EXPECT_TRUE(parsed.shape) << parsed.error;
    return parsed.shape.value_or(Voicing{});
}

// Takes the settings by value, so the caller's copy is never changed; only the returned copy
// carries the change.
SearchSettings with(SearchSettings s, const std::function<void(SearchSettings&)>& change)
{
    change(s);
    return s;
}

// Every tone selected, none essential: only the rule under test rejects.
SearchSettings anyTones(const std::function<void(SearchSettings&)>& change)
{
    // The change is applied after the essential flags are cleared, so a case can still mark a tone
    // essential if it needs to.
    SearchSettings s = openSettings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    s.toneEssential.reset();
    change(s);
    return s;
}

// Open notes and names run from string 1 to string 6, so string 2 is the A that the Melody String
// reason names below.
Instrument dadgad()
{
    Instrument tuning;
    tuning.name = "DADGAD";
    tuning.openNotes = {62, 57, 55, 50, 45, 38};
    tuning.openNames = {"D", "A", "G", "D", "A", "D"};
    return tuning;
}

// The set the Muting Patterns rule checks against when a case turns on standardMuting.
const MutingPatterns standardSet{"oooooo", ".ooooo", "..oooo"};

// Every case here is expected to fail, and its reasons must match exactly, both in wording and in
// the order explainShape gives them.
TEST(ExplainShape, GivesEachReasonInThePlayersTerms)
{
    const struct {
        const char* shape;
        SearchSettings settings;
        std::vector<std::string> reasons;
    } cases[] = {
        {"x 3 1 0 1 x",
         openSettings({0, 4, 7}),
         {"tone minor 3rd/#9 is not selected", "essential tone major 3rd does not sound"}},
        {"x 3 x x x 9",
         anyTones([](auto& s) { s.windowSpan = WideSpan; }),
         {"frets 3 to 9 span more than Wide (max 5)"}},
        {"x 7 6 0 x x",
         anyTones([](auto&) {}),
         {"open strings with frets above the first window need Open strings in every window"}},
        {"5 0 x x x x",
         anyTones([](auto& s) { s.openAnywhere = true; }),
         {"strings 5 and 6 sound the same pitch"}},
        {"xxxxxx", anyTones([](auto& s) { s.melodyTone = s.bassTone = 0; }), {"no string sounds"}},
        {"x 3 x 0 1 0",
         anyTones([](auto& s) { s.standardMuting = true; }),
         {"Muting Patterns, Standard set: x o x o o o is not in it"}},
        {"x 3 2 0 1 0",
         anyTones([](auto& s) {
             // Open C with each setting made wrong on purpose: the top string plays E, not G (tone
             // 7); the bass plays C, not E (tone 4); and string 1 sounds, not string 2. Each
             // mismatch gives one reason, in this order.
             s.melodyTone = 7;
             s.bassTone = 4;
             s.melodyString = 2;
         }),
         {"Mel. Note 5: the highest sounding string plays major 3rd",
          "Bass major 3rd: the lowest sounding string plays Root",
          "Melody String B: the highest sounding string is 1, not 2"}},
        {"x 3 2 0 1 0",
         with(openSettings({0, 4, 7}), [](auto& s) { s.doublingOff = true; }),
         {"Doubling Tones Off: C sounds on strings 2 and 5; E sounds on strings 1 and 4"}},
        {"x x x x 5 1",
         anyTones([](auto& s) {
             // Wide span lets frets 1 to 5 through, so the only rule left to fail is the minor 2nd
             // on top: F on string 1 over E on string 2.
             s.windowSpan = WideSpan;
             s.noMinorSecondOnTop = true;
         }),
         {"No minor 2nd on top: string 2 sounds a semitone below string 1"}},
        {"x 2 x x 1 x",
         anyTones([](auto& s) { s.noRootAboveMajorSeventh = true; }),
         {"No root above major 7th: Root on string 2 is above maj 7 on string 5"}},
        {"7 x x 5 x 8",
         with(openSettings({0, 11}), [](auto& s) { s.noRootAboveMajorSeventh = true; }),
         {"No root above major 7th: Root on string 1 is above maj 7 on string 6"}},
        {"0 0 0 0 0 0",
         anyTones([](auto& s) {
             // In DADGAD every string sounds open, so string 1 is the highest sounding; asking for
             // string 2 yields one reason, which names that string by its open note.
             s.instrument = dadgad();
             s.melodyString = 2;
         }),
         {"Melody String A: the highest sounding string is 1, not 2"}},
        {"x 6 x x 5 x",
         anyTones([](auto& s) { s.noMajorThirdAboveSharpNinth = true; }),
         {"No major 3rd above #9: major 3rd on string 2 is above minor 3rd/#9 on string 5"}},
        {"x 2 1 3 4 2", anyTones([](auto&) {}), {"needs 5 fingers"}},
    };
    // Whenever a shape breaks at least one rule, its verdict text is "not found".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const Explanation explanation = explainShape(shapeOf(c.shape), c.settings, standardSet);
        EXPECT_EQ(explanation.verdictText(), "not found");
        EXPECT_EQ(explanation.reasons, c.reasons);
    }
}

// With every tone allowed and a wide window, the search reaches its limit before it gets to open
// C, so the shape breaks no rule yet is not listed.
TEST(ExplainShape, SaysWhenTheSearchStopsAtTheLimitBeforeIt)
{
    const SearchSettings settings = anyTones([](auto& s) { s.windowSpan = WideSpan; });
    const Explanation explanation = explainShape(shapeOf("x 3 2 0 1 0"), settings, standardSet);
    EXPECT_EQ(explanation.verdictText(), "passes every rule, but the search stops at the limit");
    EXPECT_TRUE(explanation.reasons.empty());
}

// The list is sorted by ease before it is explained, so the line number must count rows in the
// order the user sees them.
TEST(ExplainShape, CountsTheLineInTheListAsShown)
{
    const SearchSettings settings = openSettings({0, 4, 7});
    SearchResult listed = runSearch(settings, standardSet);
    sortByEase(listed, settings.instrument);
    const Voicing shape = shapeOf("x 3 2 0 1 0");
    const Explanation explanation = explainShape(shape, settings, standardSet, listed);
    ASSERT_EQ(explanation.verdict, Verdict::Found);
    EXPECT_EQ(listed.rows[static_cast<std::size_t>(explanation.line - 1)], shape);
    EXPECT_EQ(explanation.verdictText(), "found at line " + std::to_string(explanation.line));
}

// A shape from the list, changed on one string, or made up.
Voicing shapeToTry(std::mt19937& rng, const SearchResult& all, const Instrument& instrument)
{
    const auto randomFret = [&] {
        return static_cast<int>(rng() % static_cast<unsigned>(instrument.highestFret() + 2)) - 1;
    };
    Voicing shape;
    // With no rows to start from, or one time in four, the shape is made up: each string is muted
    // one time in three and otherwise gets a random fret.
    if (all.rows.empty() || rng() % 4 == 0) {
        for (int s = 1; s <= GuitarStringCount; ++s)
            shape.set(s, rng() % 3 == 0 ? Muted : randomFret());
        return shape;
    }
    // Otherwise a listed row is taken; half the time it is returned unchanged, so passing shapes
    // are tried often.
    shape = all.rows[rng() % all.rows.size()];
    if (rng() % 2 == 0) {
        const int s = 1 + static_cast<int>(rng() % GuitarStringCount);
        const int step = static_cast<int>(rng() % 3) - 1;
        // The changed string either moves one fret down, stays, or moves one fret up, clamped
        // between Muted and the highest fret, or else it gets a random fret.
        shape.set(s, rng() % 2 == 0
                         ? std::clamp(shape.at(s) + step, Muted, instrument.highestFret())
                         : randomFret());
    }
    return shape;
}

TEST(ExplainShape, AgreesWithTheSearchOnEveryShape)
{
    const MutingPatterns& patterns = test::testPatterns();
    // A fixed seed makes every run try the same shapes, so a failure can be replayed.
    std::mt19937 rng(1515);
    int found = 0;
    int notFound = 0;
    for (int i = 0; i < 150; ++i) {
        // One setting in three comes from randomSettingsAnyGuitar; odd and even i pass a different
        // flag to either generator.
        const SearchSettings settings = i % 3 == 0 ? test::randomSettingsAnyGuitar(rng, i % 2 == 1)
                                                   : test::randomSettings(rng, i % 2 == 1);
        // listed is the search as the user gets it, with the default limit; all has no limit, and
        // so holds every shape that passes.
        const SearchResult listed = runSearch(settings, patterns);
        const SearchResult all = runSearch(settings, patterns, INT_MAX);
        for (int j = 0; j < 40; ++j) {
            const Voicing shape = shapeToTry(rng, all, settings.instrument);
            const auto row = std::ranges::find(all.rows, shape);
            // A shape passes exactly when the unlimited search lists it; this is the truth
            // explainShape is checked against.
            const bool passes = row != all.rows.end();
            const Explanation explanation = explainShape(shape, settings, patterns, listed);
            SCOPED_TRACE("case " + std::to_string(i) + ": " + VoicingText(shape).str());
            ASSERT_EQ(explanation.reasons.empty(), passes)
                << (explanation.reasons.empty() ? "" : explanation.reasons.front());
            // A passing shape in a search that stopped at its limit must be reported as cut off;
            // otherwise it must be found.
            if (!passes)
                ++notFound;
            else if (listed.stoppedAtLimit)
                EXPECT_EQ(explanation.verdict, Verdict::StoppedAtLimit);
            else {
                EXPECT_EQ(explanation.verdict, Verdict::Found);
                // listed is not sorted here, and when it did not stop it holds the same rows in
                // the same order as all, so the line is the 1-based position in all.
                EXPECT_EQ(explanation.line, row - all.rows.begin() + 1);
                ++found;
            }
        }
    }
    // 150 settings × 40 shapes gives 6000 tries; more than 500 on each side shows both verdicts
    // were really exercised.
    EXPECT_GT(found, 500);
    EXPECT_GT(notFound, 500);
}

} // namespace
} // namespace tavrin
