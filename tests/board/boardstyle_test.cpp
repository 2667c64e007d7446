#include "board/fretboard.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

using Op = RecordingSurface::Op;
using Call = RecordingSurface::Call;

constexpr float NeckLength = 15000;

std::vector<Call> drawn(const char* voicing, const BoardStyle& style)
{
    RecordingSurface surface;
    drawVoicing(surface, board(), voicingOf(voicing), style);
    return surface.shapes();
}

struct CapoCase {
    const char* name;
    int capo;
    const char* voicing;
};

class CapoTest : public testing::TestWithParam<CapoCase> {};

// The bar lies in the fret space just behind the capo's fret wire and
// crosses all six strings.
TEST_P(CapoTest, BarSitsJustBehindItsFretAcrossEveryString)
{
    const CapoCase& c = GetParam();
    RecordingSurface surface;
    drawVoicing(surface, board(), voicingOf(c.voicing), BoardStyle{c.capo});
    const std::vector<Call> bars = surface.shapesOf(Op::Rectangle, CapoColor);
    ASSERT_EQ(bars.size(), 1u);
    const Call& bar = bars.front();
    const auto wire = static_cast<std::size_t>(c.capo);
    const float middle = board().fretMiddleX[wire];
    EXPECT_GT(bar.args[0], middle);
    EXPECT_LT(bar.args[2], board().fretWireX[wire]);
    EXPECT_LT(bar.args[1], board().stringY(1));
    EXPECT_GT(bar.args[3], board().stringY(6));
    EXPECT_EQ(bar.fill, CapoColor);
}

// A fret counted from the capo is drawn at its real fret; a string at the
// capo sits just behind the bar, inside the capo's fret space.
TEST_P(CapoTest, DotsSitAtTheirRealFrets)
{
    const CapoCase& c = GetParam();
    const Voicing voicing = voicingOf(c.voicing);
    RecordingSurface surface;
    drawVoicing(surface, board(), voicing, BoardStyle{c.capo});
    const Call bar = surface.shapesOf(Op::Rectangle, CapoColor).at(0);
    for (const Call& dot : surface.shapesOf(Op::Circle, DotColor)) {
        const float x = dot.args[0];
        const int string = static_cast<int>(dot.args[1] / board().stringGap) + 1;
        const int fret = voicing.at(string);
        SCOPED_TRACE(testing::Message() << "string " << string << " fret " << fret);
        if (fret > 0) {
            EXPECT_EQ(x, board().fretMiddleX[static_cast<std::size_t>(c.capo + fret)]);
        } else {
            EXPECT_FLOAT_EQ(x + dot.args[2], bar.args[0]);
            EXPECT_GT(x - dot.args[2], board().fretWireX[static_cast<std::size_t>(c.capo - 1)]);
        }
    }
    EXPECT_EQ(surface.shapesOf(Op::Circle, DotColor).size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Capos, CapoTest,
                         testing::Values(CapoCase{"capo_1", 1, "x 3 2 0 1 0"},
                                         CapoCase{"capo_5", 5, "x 3 2 0 1 0"},
                                         CapoCase{"capo_12_top_frets", 12, "x 10 10 0 9 0"}),
                         [](const testing::TestParamInfo<CapoCase>& row) {
                             return row.param.name;
                         });

TEST(Capo, FretsBeyondTheNeckGetNoDot)
{
    BoardStyle style;
    style.capo = 12;
    RecordingSurface surface;
    drawVoicing(surface, board(), voicingOf("x x 11 10 10 0"), style);
    EXPECT_EQ(surface.shapesOf(Op::Circle, DotColor).size(), 3u);
}

float mirrored(float x) { return NeckLength - x; }

// Left-handed is the right-handed picture mirrored end for end: every shape
// and text at the mirrored x, in the same order, nothing else changed.
TEST(LeftHanded, EveryShapeIsMirroredEndForEnd)
{
    BoardStyle right;
    right.capo = 3;
    right.labels = {"R", "", "5", "", "", ""};
    BoardStyle left = right;
    left.leftHanded = true;
    const std::vector<Call> expected = drawn("0 2 2 0 1 0", right);
    const std::vector<Call> actual = drawn("0 2 2 0 1 0", left);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "shape " << i);
        std::vector<float> args = expected[i].args;
        args[0] = mirrored(args[0]);
        if (expected[i].op == Op::Line || expected[i].op == Op::Rectangle)
            args[2] = mirrored(args[2]);
        EXPECT_EQ(actual[i].op, expected[i].op);
        for (std::size_t a = 0; a < args.size(); ++a)
            EXPECT_FLOAT_EQ(actual[i].args[a], args[a]) << "argument " << a;
        EXPECT_EQ(actual[i].color, expected[i].color);
        EXPECT_EQ(actual[i].text, expected[i].text);
    }
    // The nut is on the right.
    EXPECT_EQ(actual.at(1).color, NutColor);
    EXPECT_EQ(actual.at(1).args[0], NeckLength);
}

// With labels, every dot grows so that two characters of the label's size
// fit inside, and each label is centred on its dot in white.
TEST(Labels, DotsGrowAndCarryTheirLabelsInWhite)
{
    BoardStyle style;
    style.labels = {"R", "b9", "", "#5", "13", ""};
    const std::vector<Call> shapes = drawn("x 3 2 0 1 0", style);
    std::vector<Call> dots;
    std::vector<Call> texts;
    for (const Call& c : shapes) {
        if (c.op == Op::Circle && c.color == DotColor)
            dots.push_back(c);
        if (c.op == Op::Text)
            texts.push_back(c);
    }
    ASSERT_EQ(dots.size(), 5u);
    ASSERT_EQ(texts.size(), 4u); // string 3 has none
    for (const Call& dot : dots) {
        EXPECT_GT(dot.args[2], 2 * board().plainDotRadius);
        EXPECT_LT(dot.args[2], board().stringGap / 2); // neighbours do not touch
    }
    const std::size_t dotOfText[] = {0, 1, 3, 4};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].text);
        const Call& dot = dots[dotOfText[i]];
        const float size = texts[i].args[2];
        EXPECT_EQ(texts[i].args[0], dot.args[0]);
        EXPECT_GT(texts[i].args[1], dot.args[1]); // baseline below the middle
        EXPECT_LT(texts[i].args[1], dot.args[1] + size / 2);
        // Two characters of a sans-serif font are at most 1.3 em wide.
        EXPECT_LT(1.3f * size, 2 * dot.args[2]);
        EXPECT_EQ(texts[i].color, LabelColor);
        EXPECT_EQ(texts[i].align, TextAlign::Center);
    }
    EXPECT_EQ(texts[1].text, "b9");
}

} // namespace
} // namespace tavrin
