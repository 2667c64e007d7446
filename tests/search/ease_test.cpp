#include "search/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

Voicing voicingOf(std::string_view text)
{
    Voicing v;
    EXPECT_TRUE(parseVoicing(text, v)) << text;
    return v;
}

double scoreOf(std::string_view text, const Instrument& instrument = StandardTuning)
{
    const Voicing v = voicingOf(text);
    return easeScore(v, fingerVoicing(v), instrument);
}

TEST(Ease, FretPositionsFollowTheScale)
{
    EXPECT_DOUBLE_EQ(fretPositionMm(0), 0.0);
    EXPECT_NEAR(fretPositionMm(12), ScaleLengthMm / 2, 1e-9);
    EXPECT_NEAR(fretPositionMm(24), ScaleLengthMm * 3 / 4, 1e-9);
    EXPECT_NEAR(fretPositionMm(1), 36.37, 0.01);
}

TEST(Ease, OrdersAsAPlayerWould)
{
    struct Case {
        const char* name;
        const char* easier;
        const char* harder;
    };
    const Case cases[] = {
        {"open C before barre C", "x 3 2 0 1 0", "x 3 5 5 5 3"},
        {"open C before the E-shape C", "x 3 2 0 1 0", "8 10 10 9 8 8"},
        {"a 3-fret stretch before a 5-fret one", "x x 2 4 x x", "x x 2 6 x x"},
        {"fewer fingers first", "x x 0 2 x x", "x x 0 2 3 x"},
        {"a muted string between sounding ones costs", "x 3 2 0 1 0", "x 3 x 0 1 0"},
        {"the same shape low on the neck before high, narrower frets or not", "x x 2 4 x x",
         "x x 9 11 x x"},
        {"a barre costs more than the fingers it saves", "x 0 2 2 2 0", "x 0 7 7 7 x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(scoreOf(c.easier), scoreOf(c.harder));
    }
}

TEST(Ease, ScoreAddsItsDocumentedParts)
{
    // Bm with a capo at 2: frets 4 to 6 real, four fingers, one barre, none muted inside.
    Instrument capo2;
    capo2.capo = 2;
    const double stretch = fretPositionMm(6) - fretPositionMm(4);
    EXPECT_NEAR(scoreOf("x 2 4 4 3 2", capo2),
                StretchWeightPerMm * stretch + 4 * FingerWeight + BarreWeight +
                    4 * NeckWeightPerFret,
                1e-9);
}

TEST(Ease, EqualScoresKeepSearchOrder)
{
    // The same shape one string higher scores the same.
    const Voicing a = voicingOf("x x 0 2 x x");
    const Voicing b = voicingOf("x x x 0 2 x");
    const Voicing easy = voicingOf("x x x x x 0");
    ASSERT_DOUBLE_EQ(scoreOf("x x 0 2 x x"), scoreOf("x x x 0 2 x"));
    EXPECT_EQ(easeOrder({a, b, easy}, StandardTuning), (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_EQ(easeOrder({b, a, easy}, StandardTuning), (std::vector<std::size_t>{2, 0, 1}));
}

TEST(Ease, SortingKeepsEachTextWithItsRow)
{
    SearchResult result;
    for (const char* text : {"x 3 5 5 5 3", "x x 2 6 x x", "x 3 2 0 1 0", "x x x x x 0"}) {
        result.rows.push_back(voicingOf(text));
        result.texts.emplace_back(result.rows.back());
    }
    sortByEase(result, StandardTuning);
    ASSERT_EQ(result.rows.size(), 4u);
    ASSERT_EQ(result.texts.size(), 4u);
    EXPECT_EQ(result.texts.front().str(), "x x x x x 0 ");
    for (std::size_t i = 0; i < result.rows.size(); ++i)
        EXPECT_EQ(result.texts[i].str(), VoicingText(result.rows[i]).str());
    for (std::size_t i = 1; i < result.rows.size(); ++i)
        EXPECT_LE(easeScore(result.rows[i - 1], fingerVoicing(result.rows[i - 1]), StandardTuning),
                  easeScore(result.rows[i], fingerVoicing(result.rows[i]), StandardTuning));
}

} // namespace
} // namespace tavrin
