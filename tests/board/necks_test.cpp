// Boards and chord boxes of instruments other than the six-string guitar:
// four to eight strings, necks of 18 to 24 frets, right- and left-handed.
#include "board/chordbox.h"
#include "board/fretboard.h"
#include "minixml.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using Op = RecordingSurface::Op;
using Call = RecordingSurface::Call;

struct NeckCase {
    const char* name;
    int strings;
    int frets;
    std::vector<int> markerFrets; // in the order drawn
};

const NeckCase NeckCases[] = {
    {"ukulele_4_strings_18_frets", 4, 18, {3, 15, 5, 17, 7, 9, 12, 12}},
    {"guitar_7_strings_22_frets", 7, 22, {3, 15, 5, 17, 7, 19, 9, 21, 12, 12}},
    {"bass_5_strings_24_frets", 5, 24, {3, 15, 5, 17, 7, 19, 9, 21, 12, 12, 24, 24}},
};

void PrintTo(const NeckCase& c, std::ostream* out) { *out << c.name; }

class Neck : public ::testing::TestWithParam<NeckCase> {
protected:
    BoardStyle style(bool leftHanded) const
    {
        BoardStyle s;
        s.stringCount = GetParam().strings;
        s.neckFrets = GetParam().frets;
        s.leftHanded = leftHanded;
        return s;
    }
    // Open on string 1, the last fret on the lowest string, the rest at fret 2.
    Voicing shape() const
    {
        Voicing v(GetParam().strings);
        for (int s = 1; s <= GetParam().strings; ++s)
            v.set(s, s == 1 ? 0 : (s == GetParam().strings ? GetParam().frets : 2));
        return v;
    }
    std::vector<Call> drawn(const BoardStyle& s, const Voicing& voicing) const
    {
        RecordingSurface surface;
        drawVoicing(surface, boardPictureGeometry(s), voicing, s);
        return surface.shapes();
    }
};

std::vector<Call> only(const std::vector<Call>& shapes, Op op, Rgb color)
{
    std::vector<Call> found;
    std::copy_if(shapes.begin(), shapes.end(), std::back_inserter(found),
                 [&](const Call& c) { return c.op == op && c.color == color; });
    return found;
}

// The strings lie evenly spaced across the neck, one gap from its edges and
// the picture's; frets, markers and the last fret's dot fall inside it.
TEST_P(Neck, StringsAndFretsLieInsideThePicture)
{
    const NeckCase& c = GetParam();
    const FretGeometry g = boardPictureGeometry(style(false));
    const std::vector<Call> shapes = drawn(style(false), shape());

    const std::vector<Call> strings = only(shapes, Op::Line, StringColor);
    ASSERT_EQ(strings.size(), static_cast<std::size_t>(c.strings));
    for (std::size_t i = 0; i < strings.size(); ++i) {
        SCOPED_TRACE("string " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(strings[i].args[1], (static_cast<float>(i) + 0.5f) * g.stringGap);
        EXPECT_EQ(strings[i].args[2], g.neckLength);
    }
    EXPECT_FLOAT_EQ(g.scaleTop, -g.stringGap);
    EXPECT_FLOAT_EQ(g.scaleHeight, static_cast<float>(c.strings + 2) * g.stringGap);
    EXPECT_NEAR(g.scaleHeight / g.scaleWidth, BoardPictureHeight / BoardPictureWidth, 1e-4);

    const std::vector<Call> frets = only(shapes, Op::Line, FretColor);
    ASSERT_EQ(frets.size(), static_cast<std::size_t>(c.frets));
    const float lastFret = frets.back().args[0];
    EXPECT_EQ(lastFret, g.fretWireX[static_cast<std::size_t>(c.frets)]);
    // The neck runs on a little past its last fret, and the picture as far
    // again as the last fret space.
    EXPECT_GT(g.neckLength, lastFret);
    EXPECT_FLOAT_EQ(g.scaleLeft + g.scaleWidth, g.neckLength + g.edgeMargin);
    EXPECT_FLOAT_EQ(g.edgeMargin, lastFret - g.fretWireX[static_cast<std::size_t>(c.frets - 1)]);

    std::vector<int> markerFrets;
    for (const Call& marker : only(shapes, Op::Circle, MarkerColor))
        for (int fret = 1; fret <= MaxNeckFrets; ++fret)
            if (marker.args[0] == g.fretMiddleX[static_cast<std::size_t>(fret)])
                markerFrets.push_back(fret);
    EXPECT_EQ(markerFrets, c.markerFrets);

    const std::vector<Call> dots = only(shapes, Op::Circle, DotColor);
    ASSERT_EQ(dots.size(), static_cast<std::size_t>(c.strings));
    EXPECT_EQ(dots.back().args[0], g.fretMiddleX[static_cast<std::size_t>(c.frets)]);
    EXPECT_LT(dots.back().args[0], lastFret);
}

// A fret beyond the neck has no place to be drawn.
TEST_P(Neck, FretsBeyondTheNeckGetNoDot)
{
    const NeckCase& c = GetParam();
    Voicing beyond(c.strings);
    beyond.set(1, c.frets + 1);
    EXPECT_TRUE(only(drawn(style(false), beyond), Op::Circle, DotColor).empty());
    BoardStyle capo = style(false);
    capo.capo = 2;
    beyond.set(1, c.frets - 1);
    EXPECT_TRUE(only(drawn(capo, beyond), Op::Circle, DotColor).empty());
}

// Left-handed, every shape is at the mirrored x, the nut on the right.
TEST_P(Neck, LeftHandedIsMirroredEndForEnd)
{
    const float length = boardPictureGeometry(style(false)).neckLength;
    const std::vector<Call> right = drawn(style(false), shape());
    const std::vector<Call> left = drawn(style(true), shape());
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t i = 0; i < right.size(); ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        std::vector<float> args = right[i].args;
        args[0] = length - args[0];
        if (right[i].op == Op::Line || right[i].op == Op::Rectangle)
            args[2] = length - args[2];
        ASSERT_EQ(left[i].op, right[i].op);
        for (std::size_t a = 0; a < args.size(); ++a)
            EXPECT_FLOAT_EQ(left[i].args[a], args[a]) << "argument " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Instruments, Neck, ::testing::ValuesIn(NeckCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class BoxStrings : public ::testing::TestWithParam<int> {};

// Every string's column, its marker, dot and note name sit inside the box,
// the columns evenly spaced with even margins; left-handed mirrors them.
TEST_P(BoxStrings, ColumnsAreEvenAndMirrored)
{
    const int strings = GetParam();
    ChordBoxInput box;
    box.voicing = Voicing(strings);
    for (int s = 1; s <= strings; ++s) {
        box.voicing.set(s, s == 1 ? Muted : s % 3);
        box.bottomLabels[static_cast<std::size_t>(s - 1)] = "C#";
    }
    box.title = "C#m";
    const ChordBoxLayout right = layoutChordBox(box);
    box.leftHanded = true;
    const ChordBoxLayout left = layoutChordBox(box);
    const float gap = right.stringX(1) - right.stringX(2);
    EXPECT_GT(gap, 0);
    EXPECT_FLOAT_EQ(right.stringX(strings), right.width() - right.stringX(1));
    for (int s = 1; s <= strings; ++s) {
        SCOPED_TRACE("string " + std::to_string(s));
        EXPECT_FLOAT_EQ(right.stringX(s),
                        right.stringX(strings) + gap * static_cast<float>(strings - s));
        EXPECT_FLOAT_EQ(left.stringX(s), right.width() - right.stringX(s));
    }

    for (const ChordBoxLayout& layout : {right, left}) {
        box.leftHanded = layout.leftHanded;
        SCOPED_TRACE(layout.leftHanded ? "left-handed" : "right-handed");
        RecordingSurface surface;
        drawChordBoxAt(surface, box, layout, 0, 0);
        std::vector<float> columns;
        for (const Call& call : surface.shapes()) {
            const float x = call.args[0];
            EXPECT_GE(x, 0);
            EXPECT_LE(x, layout.width());
            EXPECT_GE(call.args[1], 0);
            EXPECT_LE(call.args[1], layout.height());
            if (call.op == Op::Line && call.args[0] == call.args[2] &&
                call.args[1] == layout.gridTop())
                columns.push_back(x);
        }
        std::vector<float> expected;
        for (int s = 1; s <= strings; ++s)
            expected.push_back(layout.stringX(s));
        std::sort(columns.begin(), columns.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(columns, expected);
    }
}

// On its own, a box is a pixel a box unit wide, whatever its strings, so
// lines and letters keep the size they have in a guitar's box.
TEST_P(BoxStrings, SvgIsAPixelABoxUnitWide)
{
    ChordBoxInput box;
    box.voicing = Voicing(GetParam());
    const XmlElement svg = MiniXmlReader(chordBoxSvg(box)).read();
    EXPECT_EQ(svg.attribute("width"),
              std::to_string(static_cast<int>(layoutChordBox(box).width())));
}

INSTANTIATE_TEST_SUITE_P(Counts, BoxStrings, ::testing::Values(MinStringCount, 7, MaxStringCount),
                         [](const auto& testInfo) {
                             return std::to_string(testInfo.param) + "_strings";
                         });

} // namespace
} // namespace tavrin
