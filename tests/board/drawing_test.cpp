/*
 * Tests the fretboard drawing through a recording surface: the exact sequence of calls for an
 * empty board, the geometry and colours of the neck, nut, frets, strings and markers, and where
 * voicing dots land. opLetters turns a call list into one letter per call, so the order of a whole
 * drawing can be compared as a single string. EmptyBoardTest draws once per test and picks calls
 * by position, so its indices follow that order. The drawVoicing tests check that a voicing
 * redraws the full board before its dots, that a second voicing keeps only its own dots, and that
 * the neck keeps its colour after dots were drawn.
 */
#include "board/fretboard.h"
#include "board/svgsurface.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

using Op = RecordingSurface::Op;
using Call = RecordingSurface::Call;

// One letter a call, so the order of a whole drawing reads at a glance.
std::string opLetters(const std::vector<Call>& calls)
{
    std::string letters;
    for (const Call& call : calls)
        letters += "sXSWFLROPNT"[static_cast<int>(call.op)];
    return letters;
}

std::string repeated(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

class EmptyBoardTest : public testing::Test {
protected:
    // SetUp runs before each test, so every test reads a fresh drawing on a fresh surface.
    void SetUp() override { drawEmptyBoard(m_surface, board()); }

    const Call& call(std::size_t index) const { return m_surface.calls().at(index); }

    RecordingSurface m_surface;
    // The neck spans six string gaps from side to side.
    const float m_neckWidth = 6 * board().stringGap;
};

TEST_F(EmptyBoardTest, DrawsNeckNutFretsStringsAndMarkersInOrder)
{
    // Clear, solid fill, width 1, neck fill colour, neck; width 4, nut; width 3,
    // 22 frets; six strings each with its width; width 1, marker fill, ten
    // markers; repaint.
    const std::string expected = "XSWFR"
                                 "WL"
                                 "W" +
                                 repeated("L", 22) + repeated("WL", 6) + "WF" + repeated("O", 10) +
                                 "P";
    EXPECT_EQ(opLetters(m_surface.calls()), expected);
}

TEST_F(EmptyBoardTest, NeckIsFilledInItsOwnColour)
{
    // Call 3 sets the fill colour and call 4 is the neck rectangle, following "XSWFR" in the
    // expected order.
    EXPECT_EQ(call(3).color, NeckColor);
    const Call& neck = call(4);
    EXPECT_EQ(neck.args, (std::vector<float>{0, 0, 15000, m_neckWidth}));
    EXPECT_EQ(neck.color, NeckColor);
    EXPECT_EQ(neck.fill, NeckColor);
    EXPECT_EQ(neck.width, 1);
}

TEST_F(EmptyBoardTest, NutAndFretsCrossTheWholeNeck)
{
    const Call& nut = call(6);
    // The nut is a line across the neck at x 0.
    EXPECT_EQ(nut.args, (std::vector<float>{0, 0, 0, m_neckWidth}));
    EXPECT_EQ(nut.color, NutColor);
    EXPECT_EQ(nut.width, 4);
    for (std::size_t fret = 1; fret <= 22; ++fret) {
        SCOPED_TRACE(testing::Message() << "fret " << fret);
        // Frets come after the nut and one width call, so fret 1 is call 8 and fret 22 is call 29.
        const Call& line = call(7 + fret);
        const float x = board().fretWireX[fret];
        EXPECT_EQ(line.args, (std::vector<float>{x, 0, x, m_neckWidth}));
        EXPECT_EQ(line.color, FretColor);
        EXPECT_EQ(line.width, 3);
    }
}

TEST_F(EmptyBoardTest, StringsGetThickerTowardsTheBass)
{
    const std::vector<Call> strings = m_surface.shapesOf(Op::Line, StringColor);
    ASSERT_EQ(strings.size(), 6u);
    // Widths are listed by string, string 1 first.
    const int widths[] = {1, 1, 2, 2, 3, 3};
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(testing::Message() << "string " << s);
        const Call& line = strings[static_cast<std::size_t>(s - 1)];
        const float y = board().stringY(s);
        EXPECT_EQ(line.args, (std::vector<float>{0, y, 15000, y}));
        EXPECT_EQ(line.width, widths[s - 1]);
    }
}

TEST_F(EmptyBoardTest, MarkersPairEachLowFretWithItsOctaveThenDoubleMarkerOfFretTwelve)
{
    struct Marker {
        std::size_t fret;
        float gaps; // y in string gaps
    };
    // Each of frets 3, 5, 7 and 9 is followed by its octave, 15, 17, 19 and 21, all three gaps
    // down; fret 12's two markers at one and five gaps come last.
    const Marker expected[] = {{3, 3},  {15, 3}, {5, 3},  {17, 3}, {7, 3},
                               {19, 3}, {9, 3},  {21, 3}, {12, 1}, {12, 5}};
    const std::vector<Call> markers = m_surface.shapesOf(Op::Circle, MarkerColor);
    ASSERT_EQ(markers.size(), std::size(expected));
    for (std::size_t i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "marker " << i << " at fret " << expected[i].fret);
        const float y = expected[i].gaps * board().stringGap;
        EXPECT_EQ(markers[i].args, (std::vector<float>{board().fretMiddleX[expected[i].fret], y,
                                                       board().markerRadius}));
        EXPECT_EQ(markers[i].fill, MarkerColor);
        EXPECT_EQ(markers[i].width, 1);
    }
}

struct VoicingCase {
    const char* name;
    const char* text;
    // Strings are listed in the order their dots are expected, string 1 first, and are compared
    // with the dots position by position.
    std::vector<int> dottedStrings;
};

class DrawVoicingTest : public testing::TestWithParam<VoicingCase> {};

// Every sounding string gets a red dot on its own string line, in the middle
// of its fret space or, when open, just left of the nut.
TEST_P(DrawVoicingTest, DotsSitOnSoundingStringsInTheirFretSpaces)
{
    const VoicingCase& c = GetParam();
    const Voicing voicing = voicingOf(c.text);
    RecordingSurface surface;
    drawVoicing(surface, board(), voicing);

    const std::vector<Call> dots = surface.shapesOf(Op::Circle, DotColor);
    ASSERT_EQ(dots.size(), c.dottedStrings.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const int string = c.dottedStrings[i];
        const auto fret = static_cast<std::size_t>(voicing.at(string));
        SCOPED_TRACE(testing::Message() << "string " << string << " fret " << fret);
        const float x = dots[i].args[0];
        EXPECT_EQ(x, board().fretMiddleX[fret]);
        if (fret == 0) {
            // An open string's fret middle lies left of the nut, so its x is negative.
            EXPECT_LT(x, 0);
        } else {
            EXPECT_GT(x, board().fretWireX[fret - 1]);
            EXPECT_LT(x, board().fretWireX[fret]);
        }
        EXPECT_EQ(dots[i].args[1], board().stringY(string));
        EXPECT_EQ(dots[i].args[2], board().plainDotRadius);
        EXPECT_EQ(dots[i].fill, DotColor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Voicings, DrawVoicingTest,
    testing::Values(VoicingCase{"open_C_with_muted_low_E", "x 3 2 0 1 0", {1, 2, 3, 4, 5}},
                    VoicingCase{"all_open", "0 0 0 0 0 0", {1, 2, 3, 4, 5, 6}},
                    VoicingCase{"top_fret_everywhere", "22 22 22 22 22 22", {1, 2, 3, 4, 5, 6}},
                    VoicingCase{"only_inner_strings", "x x 10 9 8 x", {2, 3, 4}},
                    VoicingCase{"all_muted", "x x x x x x", {}}),
    [](const testing::TestParamInfo<VoicingCase>& row) { return row.param.name; });

TEST(DrawVoicing, DrawsTheWholeBoardFirstAndShowsTheDots)
{
    RecordingSurface empty;
    drawEmptyBoard(empty, board());
    RecordingSurface drawn;
    drawVoicing(drawn, board(), voicingOf("x 3 2 0 1 0"));

    const std::string boardLetters = opLetters(empty.calls());
    // A voicing's calls are the empty board's calls, then one fill, one circle for each sounding
    // string (five for open C with the low E muted), then a repaint.
    EXPECT_EQ(opLetters(drawn.calls()), boardLetters + "F" + repeated("O", 5) + "P");
    // The first call after the board's calls sets the dot colour.
    EXPECT_EQ(drawn.calls().at(empty.calls().size()).color, DotColor);
}

TEST(DrawVoicing, SecondVoicingReplacesTheDotsOfTheFirst)
{
    RecordingSurface surface;
    drawVoicing(surface, board(), voicingOf("x 3 2 0 1 0"));
    drawVoicing(surface, board(), voicingOf("x x 10 9 8 x"));

    const std::vector<Call> dots = surface.shapesOf(Op::Circle, DotColor);
    ASSERT_EQ(dots.size(), 3u);
    // The second voicing's dots fall on frets 8 to 10, so all of them lie past fret wire 7, and
    // none of open C's dots remain.
    for (const Call& dot : dots)
        EXPECT_GT(dot.args[0], board().fretWireX[7]);
}

// The fill colour left by a voicing is red; the neck must not take it up.
TEST(DrawVoicing, NeckKeepsItsColourAfterAVoicingWasShown)
{
    RecordingSurface surface;
    drawVoicing(surface, board(), voicingOf("x 3 2 0 1 0"));
    // Drawn after a voicing, the empty board leaves one neck, still in its own colour, and no dots
    // among the recorded shapes.
    drawEmptyBoard(surface, board());

    const std::vector<Call> necks = surface.shapesOf(Op::Rectangle, NeckColor);
    ASSERT_EQ(necks.size(), 1u);
    EXPECT_EQ(necks.front().fill, NeckColor);
    EXPECT_TRUE(surface.shapesOf(Op::Circle, DotColor).empty());
}

} // namespace
} // namespace tavrin
