/*
 * Tests chord-box drawing by reading the recorded shapes back into a Picture: the markers above
 * the grid, single dots, barres, the nut and the fret label, each found through ChordBoxLayout's
 * positions. pictureOf draws a box, lays out the same input, and reads the markers and then the
 * fretted shapes. readFretted depends on the barres it has already collected earlier in the same
 * pass over the shapes. Parameterised cases compare this picture, plus the first fret and the row
 * count, with what a player expects. Other tests check string spacing and mirroring, where the
 * title and note names go, and that a box drawn alone sets its scale, clears and repaints.
 */
#include "board/chordbox.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace tavrin {
namespace {

using Op = RecordingSurface::Op;
using Call = RecordingSurface::Call;

// Fingers are given in reading order, string 6 first, and stored by string index. With {-1, 3, 2,
// 0, 1, 0}, fingers[0] (string 1) becomes 0 and fingers[5] (string 6) becomes -1.
ChordBoxInput boxOf(const char* voicing, std::array<int, 6> fingersFrom6To1, bool leftHanded)
{
    ChordBoxInput input;
    input.voicing = voicingOf(voicing);
    for (int string = 1; string <= 6; ++string)
        input.fingers[static_cast<std::size_t>(string - 1)] =
            fingersFrom6To1[static_cast<std::size_t>(6 - string)];
    input.title = "Chord";
    input.leftHanded = leftHanded;
    return input;
}

// What a recorded chord box shows, read back from its shapes through the
// layout: so a test states the picture as a player reads it.
struct Picture {
    std::string markers;             // strings 6 to 1: x, o or - for neither
    std::vector<std::string> dots;   // "string:fret:finger" of single dots
    std::vector<std::string> barres; // "low-high:fret:finger"
    // Set when a filled rectangle ends exactly at the top of the grid.
    bool nut = false;
    std::string fretLabel; // "5fr", or empty
    // Compared only when a fret label was found.
    TextAlign fretLabelAlign = TextAlign::Center;
};

// A shape counts as being on a string only when it is within 0.01 of that string's x. Shapes
// between strings, such as the title or a barre's middle, get nullopt.
std::optional<int> stringAt(const ChordBoxLayout& l, float x)
{
    for (int s = 1; s <= 6; ++s)
        if (std::fabs(l.stringX(s) - x) < 0.01f)
            return s;
    return std::nullopt;
}

int fretAt(const ChordBoxLayout& l, float y)
{
    // Row height is taken as the gap between two dot rows, and the rows below the grid top are
    // counted down from firstFret. With firstFret 8, a dot in the third row gives 8 + 2 = 10.
    return l.firstFret + static_cast<int>(std::floor((y - l.gridTop()) / (l.dotY(2) - l.dotY(1))));
}

// The finger text drawn over (x, y), or "-".
std::string fingerAt(const std::vector<Call>& shapes, float x, float y)
{
    // Text is matched by x within 0.01 but by y only within 8 units, so a label placed near, but
    // not exactly at, the dot's centre still counts.
    for (const Call& c : shapes)
        if (c.op == Op::Text && c.color == BoxFingerColor && std::fabs(c.args[0] - x) < 0.01f &&
            std::fabs(c.args[1] - y) < 8)
            return c.text;
    return "-";
}

void readMarkers(Picture& p, const ChordBoxLayout& l, const std::vector<Call>& shapes)
{
    // Every string starts as '-', so a string with neither marker reads that way.
    p.markers = "------";
    for (const Call& c : shapes) {
        // A line is placed at its midpoint, so each of the two crossing strokes of an x lands on
        // its string.
        const float x = c.op == Op::Line ? (c.args[0] + c.args[2]) / 2 : c.args[0];
        const float y = c.op == Op::Line ? (c.args[1] + c.args[3]) / 2 : c.args[1];
        const std::optional<int> string = stringAt(l, x);
        if (!string || y != l.markerY())
            continue;
        // Index 6 - string puts string 6 first, matching the order of the expected text.
        char& marker = p.markers[static_cast<std::size_t>(6 - *string)];
        // A hollow circle at marker height means an open string.
        if (c.op == Op::Circle && !c.filled)
            marker = 'o';
        // A line whose ends have different x is a slanted stroke and means a muted string.
        if (c.op == Op::Line && c.args[0] != c.args[2])
            marker = 'x';
    }
}

void readFretted(Picture& p, const ChordBoxLayout& l, const std::vector<Call>& shapes)
{
    for (const Call& c : shapes) {
        if (c.op == Op::Rectangle && c.filled && c.args[3] == l.gridTop())
            p.nut = true;
        // A filled rectangle below the grid top is a barre; its two x ends are taken as its lowest
        // and highest strings.
        if (c.op == Op::Rectangle && c.filled && c.args[1] > l.gridTop()) {
            const int low = *stringAt(l, c.args[0]);
            const int high = *stringAt(l, c.args[2]);
            const float y = (c.args[1] + c.args[3]) / 2;
            // The lower string is always written first, so a mirrored left-handed barre reads the
            // same.
            p.barres.push_back(std::to_string(std::min(low, high)) + "-" +
                               std::to_string(std::max(low, high)) + ":" +
                               std::to_string(fretAt(l, y)) + ":" +
                               fingerAt(shapes, (c.args[0] + c.args[2]) / 2, y));
        }
        if (c.op == Op::Circle && c.filled && c.args[1] > l.gridTop()) {
            const std::optional<int> string = stringAt(l, c.args[0]);
            // Once a barre has been read, a filled circle with no finger text over it is taken as
            // a barre's end cap and skipped. With no barres, plain dots marked "-" are kept, as in
            // the unknown-fingers case.
            const bool barreEnd =
                !p.barres.empty() && fingerAt(shapes, c.args[0], c.args[1]) == "-";
            if (string && !barreEnd)
                p.dots.push_back(std::to_string(*string) + ":" +
                                 std::to_string(fretAt(l, c.args[1])) + ":" +
                                 fingerAt(shapes, c.args[0], c.args[1]));
        }
    }
}

Picture pictureOf(const ChordBoxInput& input)
{
    RecordingSurface surface;
    drawChordBox(surface, input);
    // The layout of the same input gives the positions that the shapes are read against.
    const ChordBoxLayout l = layoutChordBox(input);
    Picture p;
    readMarkers(p, l, surface.shapes());
    readFretted(p, l, surface.shapes());
    // Any text ending in "fr" is taken as the fret label; if there were several, the last one
    // would win.
    for (const Call& c : surface.shapes())
        if (c.op == Op::Text && c.text.ends_with("fr")) {
            p.fretLabel = c.text;
            p.fretLabelAlign = c.align;
        }
    return p;
}

struct BoxCase {
    const char* name;
    const char* voicing;
    std::array<int, 6> fingers; // strings 6 to 1
    bool leftHanded;
    int firstFret;
    int rows;
    // Only the fields that readMarkers, readFretted and the fret-label scan fill are compared.
    Picture expected;
};

class ChordBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(ChordBoxTest, ShowsTheShapeAsAPlayerReadsIt)
{
    const BoxCase& c = GetParam();
    const ChordBoxInput input = boxOf(c.voicing, c.fingers, c.leftHanded);
    const ChordBoxLayout layout = layoutChordBox(input);
    EXPECT_EQ(layout.firstFret, c.firstFret);
    EXPECT_EQ(layout.fretRows, c.rows);
    const Picture p = pictureOf(input);
    EXPECT_EQ(p.markers, c.expected.markers);
    EXPECT_EQ(p.dots, c.expected.dots);
    EXPECT_EQ(p.barres, c.expected.barres);
    EXPECT_EQ(p.nut, c.expected.nut);
    EXPECT_EQ(p.fretLabel, c.expected.fretLabel);
    if (!p.fretLabel.empty()) {
        EXPECT_EQ(p.fretLabelAlign, c.expected.fretLabelAlign);
    }
}

// Examples: frets 3 to 5 still fit in the five rows from fret 1, so that box keeps the nut and has
// no label. Frets 2 to 7 span six frets, so that box needs a sixth row. The left-handed box aligns
// its fret label to the left.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ChordBoxTest,
    testing::Values(BoxCase{"open_C",
                            "x 3 2 0 1 0",
                            {-1, 3, 2, 0, 1, 0},
                            false,
                            1,
                            5,
                            Picture{"x--o-o", {"2:1:1", "4:2:2", "5:3:3"}, {}, true, "", {}}},
                    BoxCase{"barre_high_on_the_neck",
                            "8 10 10 9 8 8",
                            {1, 3, 4, 2, 1, 1},
                            false,
                            8,
                            5,
                            Picture{"------",
                                    {"3:9:2", "4:10:4", "5:10:3"},
                                    {"1-6:8:1"},
                                    false,
                                    "8fr",
                                    TextAlign::Right}},
                    BoxCase{"open_strings_up_the_neck",
                            "0 7 6 4 5 0",
                            {0, 4, 3, 1, 2, 0},
                            false,
                            4,
                            5,
                            Picture{"o----o",
                                    {"2:5:2", "3:4:1", "4:6:3", "5:7:4"},
                                    {},
                                    false,
                                    "4fr",
                                    TextAlign::Right}},
                    BoxCase{
                        "left_handed_partial_barre",
                        "x 5 7 7 7 x",
                        {-1, 1, 3, 3, 3, -1},
                        true,
                        5,
                        5,
                        Picture{"x----x", {"5:5:1"}, {"2-4:7:3"}, false, "5fr", TextAlign::Left}},
                    BoxCase{"wide_span_needs_a_sixth_row",
                            "x 2 x 2 4 7",
                            {-1, 1, -1, 2, 3, 4},
                            false,
                            2,
                            6,
                            Picture{"x-x---",
                                    {"1:7:4", "2:4:3", "3:2:2", "5:2:1"},
                                    {},
                                    false,
                                    "2fr",
                                    TextAlign::Right}},
                    BoxCase{"reaching_the_fifth_fret_still_starts_at_the_nut",
                            "x 3 5 5 5 3",
                            {-1, 1, 3, 3, 3, 1},
                            false,
                            1,
                            5,
                            Picture{"x-----", {}, {"1-5:3:1", "2-4:5:3"}, true, "", {}}},
                    BoxCase{"unknown_fingers_draw_plain_dots",
                            "x x 0 2 3 2",
                            {-1, -1, 0, 0, 0, 0},
                            false,
                            1,
                            5,
                            Picture{"xxo---", {"1:2:-", "2:3:-", "3:2:-"}, {}, true, "", {}}}),
    [](const testing::TestParamInfo<BoxCase>& row) { return row.param.name; });

// String 6 is on the left, 20 units from string 5; left-handed, on the right.
TEST(ChordBoxLayout, StringsRunFromTheBassAcrossAndMirrorWhenLeftHanded)
{
    // Both layouts are default-constructed and differ only in leftHanded.
    ChordBoxLayout right;
    ChordBoxLayout left;
    left.leftHanded = true;
    for (int s = 1; s < 6; ++s) {
        SCOPED_TRACE(testing::Message() << "string " << s);
        // Right-handed, the x decreases as the string number rises, which puts string 6 on the
        // left.
        EXPECT_FLOAT_EQ(right.stringX(s + 1) - right.stringX(s), -20);
        EXPECT_FLOAT_EQ(left.stringX(s + 1) - left.stringX(s), 20);
        // Each left-handed string sits at the right-handed x mirrored across the box's width.
        EXPECT_FLOAT_EQ(left.stringX(s), right.width() - right.stringX(s));
    }
    EXPECT_GT(right.stringX(6), 0);
    EXPECT_LT(right.stringX(1), right.width());
}

TEST(ChordBox, TitleAndNoteNamesAreWrittenAboveAndBelow)
{
    ChordBoxInput input = boxOf("x 3 2 0 1 0", {-1, 3, 2, 0, 1, 0}, false);
    input.title = "Cmaj";
    // Labels are listed by string, string 1 first; the empty label for string 6 draws nothing, so
    // five texts are expected below the grid.
    input.bottomLabels = {"E", "C", "G", "E", "C", ""};
    RecordingSurface surface;
    drawChordBox(surface, input);
    const ChordBoxLayout l = layoutChordBox(input);
    std::vector<std::string> below;
    for (const Call& c : surface.shapes()) {
        // Only ink-coloured texts are considered, which leaves out the finger numbers.
        if (c.op != Op::Text || c.color != BoxInkColor)
            continue;
        if (c.text == "Cmaj") {
            EXPECT_LT(c.args[1], l.markerY());
            EXPECT_FLOAT_EQ(c.args[0], l.width() / 2);
        } else {
            EXPECT_GT(c.args[1], l.gridBottom());
            EXPECT_LT(c.args[1], l.height());
            below.push_back(c.text + std::to_string(*stringAt(l, c.args[0])));
        }
    }
    EXPECT_EQ(below, (std::vector<std::string>{"E1", "C2", "G3", "E4", "C5"}));
}

// The picture of one box: the scale is the box, and it starts from white.
TEST(ChordBox, DrawnAloneTheBoxIsTheWholePicture)
{
    const ChordBoxInput input = boxOf("x 3 2 0 1 0", {-1, 3, 2, 0, 1, 0}, false);
    RecordingSurface surface;
    drawChordBox(surface, input);
    const ChordBoxLayout l = layoutChordBox(input);
    ASSERT_GE(surface.calls().size(), 3u);
    EXPECT_EQ(surface.calls()[0].op, Op::SetScale);
    // The first call scales the surface to exactly the box's width and height, and the second
    // clears it.
    EXPECT_EQ(surface.calls()[0].args, (std::vector<float>{0, 0, l.width(), l.height()}));
    EXPECT_EQ(surface.calls()[1].op, Op::Clear);
    EXPECT_EQ(surface.calls().back().op, Op::Repaint);
    for (const Call& c : surface.shapes()) {
        const float x = c.args[0];
        EXPECT_GE(x, 0);
        EXPECT_LE(x, l.width());
    }
}

} // namespace
} // namespace tavrin
