/*
 * Checks the fret geometry computed for the window's picture: where each fret wire and the dot
 * between two wires fall, the margins around the board, the string spacing, and the scale handed
 * to a drawing surface. Most tests read one shared geometry built once by windowBoard. One test
 * builds its own geometry for a picture of another shape. Positions are compared to two decimals.
 */
#include "board/fretboard.h"
#include "board/svgsurface.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The function-local static is computed on the first call and then shared by every test, so tests
// must only read it.
const FretGeometry& windowBoard()
{
    static const FretGeometry board =
        computeGeometry(BoardPictureWidth, BoardPictureHeight, GuitarStringCount);
    return board;
}

// One row of expected values: the fret index, the x of its wire, and the x of its dot.
struct FretCase {
    int fret;
    float pos;
    float mid;
};

// Fret positions and dot positions of the window's picture, to two decimals.
constexpr FretCase TellingValues[] = {
    {0, 0.00f, -58.78f},        {1, 1122.51f, 561.26f},     {3, 3182.07f, 2682.05f},
    {5, 5016.93f, 4571.46f},    {7, 6651.60f, 6254.73f},    {12, 10000.00f, 9702.68f},
    {21, 14053.96f, 13877.18f}, {22, 14387.69f, 14220.83f},
};

// Half a hundredth, plus room for the float rounding of five-digit values.
constexpr float TwoDecimals = 0.0051f;

TEST(FretGeometry, FretAndDotPositionsOfTheWindowsPicture)
{
    const FretGeometry& g = windowBoard();
    for (const FretCase& c : TellingValues) {
        SCOPED_TRACE(testing::Message() << "fret " << c.fret);
        const auto n = static_cast<std::size_t>(c.fret);
        // Each row's fret number indexes both arrays directly. The dot of fret 3, for example, is
        // expected halfway between wires 2 and 3, at 2682.05.
        EXPECT_NEAR(g.fretWireX[n], c.pos, TwoDecimals);
        EXPECT_NEAR(g.fretMiddleX[n], c.mid, TwoDecimals);
    }
}

TEST(FretGeometry, NutIsAtZeroAndTwelfthFretHalvesTheScale)
{
    EXPECT_EQ(windowBoard().fretWireX[0], 0.0f);
    EXPECT_EQ(windowBoard().fretWireX[12], 10000.0f);
}

TEST(FretGeometry, FretSpacesShrinkTowardsTheBody)
{
    const FretGeometry& g = windowBoard();
    // The loop stops one short of the end so that n + 1 stays a valid index.
    for (std::size_t n = 1; n + 1 < g.fretWireX.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "fret " << n);
        EXPECT_LT(g.fretWireX[n + 1] - g.fretWireX[n], g.fretWireX[n] - g.fretWireX[n - 1]);
        EXPECT_GT(g.fretMiddleX[n], g.fretWireX[n - 1]);
        EXPECT_LT(g.fretMiddleX[n], g.fretWireX[n]);
    }
}

TEST(FretGeometry, MarginsAreTheLastFretSpaceAndOneStringGap)
{
    const FretGeometry& g = windowBoard();
    // 333.72 is the last fret space: 14387.69 − 14053.96 = 333.73, within the tolerance.
    EXPECT_NEAR(g.edgeMargin, 333.72f, TwoDecimals);
    EXPECT_NEAR(g.stringGap, 293.89f, TwoDecimals);
    EXPECT_FLOAT_EQ(g.scaleLeft, -g.edgeMargin);
    EXPECT_FLOAT_EQ(g.scaleWidth, 15000 + 2 * g.edgeMargin);
    EXPECT_FLOAT_EQ(g.scaleTop, -g.stringGap);
    // The picture is eight gaps tall and starts one gap above zero, leaving a gap above the first
    // string and below the last.
    EXPECT_FLOAT_EQ(g.scaleHeight, 8 * g.stringGap);
    EXPECT_FLOAT_EQ(g.markerRadius, 0.3f * g.stringGap);
    EXPECT_FLOAT_EQ(g.plainDotRadius, 0.2f * g.stringGap);
}

TEST(FretGeometry, OpenStringDotIsLeftOfTheNutAndInsideThePicture)
{
    const FretGeometry& g = windowBoard();
    // The 0.001 allows the dot's right edge to touch the nut exactly despite float rounding.
    EXPECT_LT(g.fretMiddleX[0] + g.plainDotRadius, g.fretWireX[0] + 0.001f);
    EXPECT_GT(g.fretMiddleX[0] - g.plainDotRadius, g.scaleLeft);
}

TEST(FretGeometry, StringsSitHalfAGapApartFromTheNeckEdges)
{
    const FretGeometry& g = windowBoard();
    for (int s = 1; s <= GuitarStringCount; ++s) {
        SCOPED_TRACE(testing::Message() << "string " << s);
        // String 1 lies half a gap below zero, and each further string one more gap down.
        EXPECT_FLOAT_EQ(g.stringY(s), (static_cast<float>(s) - 0.5f) * g.stringGap);
    }
}

TEST(FretGeometry, StringGapFollowsTheShapeOfThePicture)
{
    const FretGeometry g = computeGeometry(4000, 1000, GuitarStringCount);
    // With a 4:1 picture and a height of eight gaps, the width is 4 × 8 = 32 gaps.
    EXPECT_FLOAT_EQ(g.stringGap, (15000 + 2 * g.edgeMargin) / 32);
    // The units are as long across the picture as along it.
    EXPECT_FLOAT_EQ(g.scaleWidth / g.scaleHeight, 4.0f);
}

TEST(FretGeometry, ApplyScaleSetsTheUserCoordinateSystem)
{
    const FretGeometry& g = windowBoard();
    RecordingSurface surface;
    applyScale(surface, g);
    // applyScale must make exactly one call, the SetScale.
    ASSERT_EQ(surface.calls().size(), 1u);
    const RecordingSurface::Call& call = surface.calls().front();
    EXPECT_EQ(call.op, RecordingSurface::Op::SetScale);
    EXPECT_EQ(call.args,
              (std::vector<float>{g.scaleLeft, g.scaleTop, g.scaleWidth, g.scaleHeight}));
}

} // namespace
} // namespace tavrin
