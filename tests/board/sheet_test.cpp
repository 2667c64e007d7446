#include "board/sheet.h"
#include "minixml.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace tavrin {
namespace {

using Op = RecordingSurface::Op;
using Call = RecordingSurface::Call;

// `count` boxes titled B0, B1, ..., each an open C, with one voicing that
// needs a longer box when `wide` is set.
SheetInput sheetOf(int count, Paper paper, bool wide = false)
{
    SheetInput sheet;
    sheet.title = "C maj";
    sheet.paper = paper;
    for (int i = 0; i < count; ++i) {
        ChordBoxInput box;
        box.voicing = voicingOf(wide && i == 1 ? "x 2 x 2 4 7" : "x 3 2 0 1 0");
        box.fingers = {0, 1, 0, 2, 3, -1};
        box.title = "B" + std::to_string(i);
        sheet.boxes.push_back(box);
    }
    return sheet;
}

struct PagesCase {
    const char* name;
    int boxes;
    Paper paper;
    int perPage;
    int pages;
};

class SheetPagesTest : public testing::TestWithParam<PagesCase> {};

TEST_P(SheetPagesTest, BoxesFillAHandfulOfPages)
{
    const PagesCase& c = GetParam();
    const SheetLayout layout = layoutSheet(sheetOf(c.boxes, c.paper));
    EXPECT_EQ(layout.boxesPerPage(), c.perPage);
    EXPECT_EQ(layout.pageCount, c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetPagesTest,
    testing::Values(PagesCase{"a4_348_voicings", 348, Paper::A4, 63, 6},
                    PagesCase{"letter_348_voicings", 348, Paper::Letter, 56, 7},
                    PagesCase{"a4_one_full_page", 63, Paper::A4, 63, 1},
                    PagesCase{"a4_one_more_than_a_page", 64, Paper::A4, 63, 2},
                    PagesCase{"no_voicings_still_one_page", 0, Paper::A4, 63, 1}),
    [](const testing::TestParamInfo<PagesCase>& row) { return row.param.name; });

// Drawing every page puts every box on exactly one page, inside the margins,
// with "Page k of n" at the foot.
TEST(Sheet, EveryBoxIsDrawnOnceInsideItsPage)
{
    const SheetInput sheet = sheetOf(130, Paper::Letter);
    const SheetLayout layout = layoutSheet(sheet);
    ASSERT_EQ(layout.pageCount, 3);
    std::multiset<std::string> titles;
    for (int page = 0; page < layout.pageCount; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        RecordingSurface surface;
        drawSheetPage(surface, sheet, layout, page);
        const std::vector<std::string> texts = surface.texts();
        EXPECT_EQ(texts.front(), "C maj");
        EXPECT_EQ(
            std::count(texts.begin(), texts.end(), "Page " + std::to_string(page + 1) + " of 3"),
            1);
        for (const std::string& text : texts)
            if (text.starts_with("B"))
                titles.insert(text);
        for (const Call& c : surface.shapes()) {
            EXPECT_GE(c.args[0], layout.margin);
            EXPECT_LE(c.args[0], layout.pageWidth - layout.margin);
            EXPECT_GE(c.args[1], layout.margin);
            EXPECT_LE(c.args[1], layout.pageHeight - layout.margin);
        }
    }
    EXPECT_EQ(titles.size(), 130u);
    EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), 130u);
}

// One box that spans six frets makes every box of the sheet six rows long, so
// the rows of the grid line up.
TEST(Sheet, ALongBoxLengthensEveryCell)
{
    const SheetLayout plain = layoutSheet(sheetOf(10, Paper::A4));
    const SheetLayout wide = layoutSheet(sheetOf(10, Paper::A4, true));
    EXPECT_EQ(plain.fretRows, 5);
    EXPECT_EQ(wide.fretRows, 6);
    EXPECT_GT(wide.cellHeight, plain.cellHeight);
}

// A page of boxes of other instruments: each cell holds its box, and every
// box lies inside the margins.
TEST(Sheet, CellsFitTheBoxesOfEveryStringCount)
{
    for (const int strings : {MinStringCount, 7, MaxStringCount}) {
        SCOPED_TRACE(testing::Message() << strings << " strings");
        SheetInput sheet;
        ChordBoxInput box;
        box.voicing = Voicing(strings);
        for (int s = 1; s <= strings; ++s)
            box.voicing.set(s, s % 4);
        sheet.boxes.assign(20, box);
        const SheetLayout layout = layoutSheet(sheet);
        EXPECT_GE(layout.cellWidth, layoutChordBox(box).width());
        RecordingSurface surface;
        drawSheetPage(surface, sheet, layout, 0);
        for (const Call& c : surface.shapes()) {
            EXPECT_GE(c.args[0], layout.margin);
            EXPECT_LE(c.args[0], layout.pageWidth - layout.margin);
        }
    }
}

TEST(Sheet, LongSvgPageHoldsEveryBoxWithoutPageNumbers)
{
    const SheetInput sheet = sheetOf(348, Paper::A4);
    const SheetLayout layout = layoutLongSheet(sheet);
    EXPECT_EQ(layout.pageCount, 1);
    EXPECT_EQ(layout.rows, 50); // 7 a row
    EXPECT_FALSE(layout.numbered);
    const XmlElement root = MiniXmlReader(sheetSvg(sheet)).read();
    int boxTitles = 0;
    for (const XmlElement& child : root.children) {
        EXPECT_FALSE(child.text.starts_with("Page "));
        boxTitles += child.name == "text" && child.text.starts_with("B");
    }
    EXPECT_EQ(boxTitles, 348);
    EXPECT_EQ(root.attribute("width"), "794"); // A4 at 96 dpi
}

} // namespace
} // namespace tavrin
