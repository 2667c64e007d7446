/*
 * Tests the ease scoring of voicings: fret positions along the scale, the order a player would
 * expect between pairs of shapes, the exact amount of every term for hand-worked shapes, and how
 * ties and negative scores are ordered. Each score comes from a parsed voicing, its fingering from
 * fingerVoicing and an instrument, so every test also exercises the fingering the scorer relies
 * on. The sorting test checks that sortByEase moves each row's text along with its row.
 */
#include "search/ease.h"
#include "shared/voicingof.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavrin {
namespace {

using tests::voicingOf;

// Scores one shape the way the search does: it parses the text, fingers it with fingerVoicing and
// scores both against the instrument, which is standard tuning unless a caller passes another.
double scoreOf(std::string_view text, const Instrument& instrument = StandardTuning)
{
    const Voicing v = voicingOf(text);
    return easeScore(v, fingerVoicing(v), instrument);
}

TEST(Ease, FretPositionsFollowTheScale)
{
    // Two scales show that positions scale linearly with the scale length: at 648 mm, fret 12 is
    // at 324 mm and fret 24 at 486 mm, the halfway and three-quarter points of equal temperament.
    for (const double scale : {648.0, 864.0}) {
        SCOPED_TRACE(scale);
        EXPECT_DOUBLE_EQ(fretPositionMm(0, scale), 0.0);
        EXPECT_NEAR(fretPositionMm(12, scale), scale / 2, 1e-9);
        EXPECT_NEAR(fretPositionMm(24, scale), scale * 3 / 4, 1e-9);
        // The first fret lies at 1 - 2^(-1/12), about 0.056126 of the scale; the constant is
        // rounded to six places, hence the looser tolerance.
        EXPECT_NEAR(fretPositionMm(1, scale), scale * 0.056126, 0.001);
    }
}

TEST(Ease, OrdersAsAPlayerWould)
{
    struct Case {
        const char* name;
        const char* easier;
        const char* harder;
    };
    // Each pair is written easier first; the test needs a strictly lower score, so a tie fails as
    // surely as a reversal.
    const Case cases[] = {
        {"open C before barre C", "x 3 2 0 1 0", "x 3 5 5 5 3"},
        {"open C before the E-shape C", "x 3 2 0 1 0", "8 10 10 9 8 8"},
        {"a 3-fret stretch before a 5-fret one", "x x 2 4 x x", "x x 2 6 x x"},
        {"fewer fingers first, the same strings ringing", "x 0 2 2 0 0", "x 0 2 2 2 0"},
        {"a muted string between sounding ones costs", "x 3 2 0 1 0", "x 3 x 0 1 0"},
        {"the same shape low on the neck before high, narrower frets or not", "x x 2 4 x x",
         "x x 9 11 x x"},
        {"a barre costs more than the fingers it saves", "x 0 2 2 2 0", "x 0 7 7 7 x"},
        {"the index's barre before the little finger's", "3 5 5 3 3 3", "3 1 0 3 3 3"},
        {"the thumb's damped string before a strum cut short of string 1", "2 x 0 0 0 3",
         "2 2 0 0 0 x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(scoreOf(c.easier), scoreOf(c.harder));
    }
}

TEST(Ease, EachTermCountsWhatItNames)
{
    struct Case {
        const char* name;
        const char* shape;
        int capo;
        EaseAmounts amounts; // all but the span, which the case gives in frets
        // The span term is the only amount not written out: from these two frets the loop below
        // derives the distance in millimetres between them.
        int spanFrom;
        int spanTo;
        // Defaults give a 648 mm standard-tuned guitar; the ukulele cases override both, with four
        // open notes and a 380 mm scale.
        double scaleLengthMm = 648.0;
        std::vector<int> openNotes = StandardTuning.openNotes;
    };
    // fingers, barres, barres past the index, span, stretch, position, open, arched open,
    // spread arched open, skipped open, silent, silent treble, interior mutes, thumb over the
    // neck, silent re-entrant, bass not a root
    const Case cases[] = {
        {"open C", "x 3 2 0 1 0", 0, {3, 0, 0, 0, 0, 1, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0}, 1, 3},
        {"Bm at capo 2: the capo is the nut, so frets 2 to 4 as without it",
         "x 2 4 4 3 2",
         2,
         {4, 1, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
         2,
         4},
        {"C over E: no fifth above the bass",
         "0 3 2 0 1 0",
         0,
         {3, 0, 0, 0, 0, 1, 3, 1, 0, 0, 0, 0, 0, 0, 0, 1},
         1,
         3},
        {"Cmaj7 over E: the fifth, but the bass is C's third",
         "0 3 2 0 0 0",
         0,
         {2, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         2,
         3},
        {"a four-fret reach with two fingers",
         "x x 2 6 x x",
         0,
         {2, 0, 0, 0, 1, 2, 0, 0, 0, 0, 4, 2, 0, 0, 0, 1},
         2,
         6},
        {"a muted string inside",
         "x 3 x 0 1 0",
         0,
         {2, 0, 0, 0, 0, 1, 2, 1, 1, 0, 2, 0, 1, 0, 0, 0},
         1,
         3},
        {"a shell: third and seventh, no fifth",
         "x 3 2 3 x x",
         0,
         {3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 2, 0, 0, 0, 0},
         2,
         3},
        {"open strings only",
         "0 0 0 x x x",
         0,
         {0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 3, 3, 0, 0, 0, 1},
         0,
         0},
        {"an open string between two fingers on the lowest fret",
         "1 0 2 2 1 0",
         0,
         {4, 0, 0, 0, 0, 1, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0},
         1,
         2},
        {"a barre on the lowest fret stopping short of string 1",
         "1 3 3 2 1 0",
         0,
         {4, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0},
         1,
         3},
        {"an open string above a barre's thickest string is arched over, not skipped",
         "x x 3 0 1 1",
         0,
         {2, 1, 0, 0, 0, 1, 1, 1, 1, 0, 2, 0, 0, 0, 0, 0},
         1,
         3},
        {"a barre above the lowest fret skips nothing",
         "1 0 3 3 3 3",
         0,
         {2, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},
         1,
         3},
        {"an 864 mm scale",
         "x 3 2 0 1 0",
         0,
         {3, 0, 0, 0, 0, 1, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0},
         1,
         3,
         864.0},
        {"the highest fret of a 24-fret neck alone",
         "x x x x 24 x",
         0,
         {1, 0, 0, 0, 0, 24, 0, 0, 0, 0, 5, 1, 0, 0, 0, 0},
         24,
         24},
        {"ukulele C: a re-entrant tuning has no bass to be a root",
         "0 0 0 3",
         0,
         {1, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         3,
         3,
         380.0,
         {69, 64, 60, 67}},
        {"one arch: the finger beside the open strings clears them all",
         "3 2 0 0 0 3",
         0,
         {3, 0, 0, 0, 0, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         2,
         3},
        {"two fingers on the lowest fret leave one open string between them",
         "x 0 2 0 2 0",
         0,
         {2, 0, 0, 0, 0, 2, 3, 1, 0, 0, 1, 0, 0, 0, 0, 0},
         2,
         2},
        {"three fingers on the lowest fret, three open strings between: two skipped",
         "2 2 0 0 0 2",
         0,
         {3, 0, 0, 0, 0, 2, 3, 1, 0, 2, 0, 0, 0, 0, 0, 1},
         2,
         2},
        {"the thumb frets the bass and damps string 5",
         "2 x 0 0 0 3",
         0,
         {2, 0, 0, 0, 0, 2, 3, 0, 0, 0, 1, 0, 0, 1, 0, 1},
         2,
         3},
        {"a barre on the bass leaves no thumb: string 5 is an interior mute",
         "1 x 3 3 1 1",
         0,
         {3, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0},
         1,
         3},
        {"a little finger's barre, an open string ringing amid fingers two frets apart",
         "3 1 0 3 3 3",
         0,
         {3, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
         1,
         3},
        {"ukulele Em's open string amid fingers two frets apart",
         "0 4 0 2",
         0,
         {2, 0, 0, 0, 0, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0},
         2,
         4,
         380.0,
         {69, 64, 60, 67}},
        {"ukulele C without string 1: a silent string of a re-entrant tuning",
         "0 0 0 x",
         0,
         {0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 1, 0, 0, 1, 0},
         0,
         0,
         380.0,
         {69, 64, 60, 67}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh instrument per case, so capo, scale and tuning come only from the case and never
        // from an earlier one.
        Instrument instrument;
        instrument.capo = c.capo;
        instrument.scaleLengthMm = c.scaleLengthMm;
        instrument.openNotes = c.openNotes;
        // The names are only sized to match the open notes, so both vectors agree on the string
        // count; the names themselves stay empty.
        instrument.openNames.resize(c.openNotes.size());
        // Sized from the instrument so a four-string ukulele shape parses into four strings; an
        // ASSERT failure here ends the whole test, not just this case.
        Voicing v(instrument.stringCount());
        ASSERT_TRUE(parseVoicing(c.shape, v)) << c.shape;
        EaseAmounts expected = c.amounts;
        // Span is the gap between two fret positions: scale × (2^(-from/12) - 2^(-to/12)). For
        // open C at 648 mm, frets 1 to 3 give 648 × (0.94387 - 0.84090) ≈ 66.73 mm; a span from 0
        // to 0 gives zero.
        expected[static_cast<std::size_t>(EaseTerm::SpanMm)] =
            c.scaleLengthMm * (std::exp2(-c.spanFrom / 12.0) - std::exp2(-c.spanTo / 12.0));
        const EaseAmounts amounts = easeAmounts(v, fingerVoicing(v), instrument);
        // Each term is checked separately so a failure names the term that drifted, not just the
        // total.
        for (std::size_t t = 0; t < EaseTermCount; ++t)
            EXPECT_NEAR(amounts[t], expected[t], 1e-9) << EaseWeights[t].name;
        // The score must be the plain weighted sum of the expected amounts, each weight picked by
        // its own term index, so any extra scoring outside the terms would show up here.
        double sum = 0.0;
        for (const EaseWeight& w : EaseWeights)
            sum += w.weight * expected[static_cast<std::size_t>(w.term)];
        EXPECT_NEAR(easeScore(v, fingerVoicing(v), instrument), sum, 1e-9);
    }
}

// easeOrder returns indices into its input, lowest score first; this test pins down what happens
// on a tie.
TEST(Ease, EqualScoresKeepSearchOrder)
{
    // Two fingers on one fret, the open string below them or above them,
    // score the same.
    const Voicing a = voicingOf("x x 0 2 2 x");
    const Voicing b = voicingOf("x x 2 2 0 x");
    const Voicing easy = voicingOf("x 0 2 2 2 0");
    // The premise is asserted first: if the two shapes stopped scoring the same, the order checks
    // below would prove nothing.
    ASSERT_DOUBLE_EQ(scoreOf("x x 0 2 2 x"), scoreOf("x x 2 2 0 x"));
    // Whichever shape sits at index 0, it stays before index 1, so equal scores keep their input
    // order; the easier A shape goes first either way.
    EXPECT_EQ(easeOrder({a, b, easy}, StandardTuning), (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_EQ(easeOrder({b, a, easy}, StandardTuning), (std::vector<std::size_t>{2, 0, 1}));
}

// Negative scores must sort as numbers, ahead of every positive one, and not be treated as missing
// or as zero.
TEST(Ease, ScoresBelowZeroComeFirst)
{
    // Open strings earn their negative weight: six of them score below zero.
    const Voicing allOpen = voicingOf("0 0 0 0 0 0");
    ASSERT_LT(scoreOf("0 0 0 0 0 0"), 0.0);
    // The all-open shape is given last yet comes first; the other two keep the order their scores
    // give.
    EXPECT_EQ(
        easeOrder({voicingOf("x 0 2 2 2 0"), voicingOf("x x 0 2 x x"), allOpen}, StandardTuning),
        (std::vector<std::size_t>{2, 0, 1}));
}

// The rows and their display texts live in two parallel vectors, so sorting must move both the
// same way.
TEST(Ease, SortingKeepsEachTextWithItsRow)
{
    SearchResult result;
    for (const char* text : {"x 3 5 5 5 3", "x x 2 6 x x", "x 3 2 0 1 0", "x x x x x 0"}) {
        result.rows.push_back(voicingOf(text));
        // Each text is built from the row just pushed, so before sorting text i always describes
        // row i.
        result.texts.emplace_back(result.rows.back());
    }
    sortByEase(result, StandardTuning);
    ASSERT_EQ(result.rows.size(), 4u);
    ASSERT_EQ(result.texts.size(), 4u);
    // Open C is the easiest of the four; the expected string ends in a space because that is how
    // VoicingText lays out its fields.
    EXPECT_EQ(result.texts.front().str(), "x 3 2 0 1 0 ");
    // After sorting, every text must still match its row; a row sorted alone would break the
    // pairing here.
    for (std::size_t i = 0; i < result.rows.size(); ++i)
        EXPECT_EQ(result.texts[i].str(), VoicingText(result.rows[i]).str());
    // Neighbouring rows are compared by recomputed score, so the list must be non-decreasing, with
    // ties allowed.
    for (std::size_t i = 1; i < result.rows.size(); ++i)
        EXPECT_LE(easeScore(result.rows[i - 1], fingerVoicing(result.rows[i - 1]), StandardTuning),
                  easeScore(result.rows[i], fingerVoicing(result.rows[i]), StandardTuning));
}

} // namespace
} // namespace tavrin
