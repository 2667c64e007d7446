/*
 * Lays chord boxes out on paper pages and draws them. gridAcross fixes the columns, the fret rows
 * and the cell size from the tallest and widest boxes, then derives a box-units-per-millimetre
 * factor so that seven cells fill the paper's width between the margins. layoutSheet then fits
 * whole rows into the page's height and counts the pages, while layoutLongSheet makes one
 * unnumbered page tall enough for every box. drawSheetPage places one page's boxes by the layout's
 * cell positions under the title, and sheetSvg renders the long layout as SVG.
 */
#include "board/sheet.h"

#include "board/svgsurface.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// The column count is fixed; the scale of the whole sheet is derived from it, so wider boxes
// shrink on paper instead of dropping a column.
constexpr int Columns = 7;
constexpr double MarginMm = 12;
constexpr double TitleMm = 10; // from the top margin to the first row of boxes
constexpr double FooterMm = 8; // from the last row to the bottom margin
constexpr double TitleSizeMm = 5;
constexpr double PageNumberSizeMm = 3.5;
constexpr double MmPerInch = 25.4;
constexpr double ScreenDpi = 96;

// At least BoxFretRows, raised to the tallest box's own layout, so every cell shows the same
// number of fret rows and the grid's rows line up.
int rowsOfBoxes(const SheetInput& input)
{
    int rows = BoxFretRows;
    for (const ChordBoxInput& box : input.boxes)
        rows = std::max(rows, layoutChordBox(box).fretRows);
    return rows;
}

// Every cell is as wide as the box of the most strings.
int mostStrings(const SheetInput& input)
{
    // An empty sheet sizes its cells for a guitar; otherwise the count starts at MinStringCount
    // and rises to the voicing with the most strings.
    if (input.boxes.empty())
        return GuitarStringCount;
    int strings = MinStringCount;
    for (const ChordBoxInput& box : input.boxes)
        strings = std::max(strings, box.voicing.stringCount());
    return strings;
}

// The grid across the paper's width; the page's length is left to the caller.
SheetLayout gridAcross(const SheetInput& input, double& unitsPerMm)
{
    SheetLayout layout;
    layout.columns = Columns;
    layout.fretRows = rowsOfBoxes(input);
    ChordBoxLayout box;
    box.fretRows = layout.fretRows;
    box.stringCount = mostStrings(input);
    const double widthMm = paperSize(input.paper).widthMm;
    // Seven cells share the paper's width less both margins: A4 is 210 mm, leaving 186 mm, so a
    // box 100 units wide would give 700 / 186, about 3.76 units a millimetre.
    unitsPerMm = Columns * double{box.width()} / (widthMm - 2 * MarginMm);
    layout.pageWidth = static_cast<float>(widthMm * unitsPerMm);
    layout.margin = static_cast<float>(MarginMm * unitsPerMm);
    layout.gridTop = static_cast<float>((MarginMm + TitleMm) * unitsPerMm);
    layout.cellWidth = box.width();
    layout.cellHeight = box.height();
    return layout;
}

// Rounds up and never returns less than 1, so an empty sheet still has one row and one page; 15
// boxes at 7 a row give (15 + 6) / 7 = 3.
int ceilDiv(int count, int per) { return std::max(1, (count + per - 1) / per); }

// Recovers units per millimetre from the margin, which gridAcross stored as MarginMm times that
// factor, so drawing needs only the layout.
float unitsOf(const SheetLayout& layout, double mm)
{
    return static_cast<float>(mm * double{layout.margin} / MarginMm);
}

void drawTitleAndNumber(DrawingSurface& surface, const SheetInput& input, const SheetLayout& l,
                        int page)
{
    const float titleSize = unitsOf(l, TitleSizeMm);
    surface.text(l.margin, l.margin + titleSize, titleSize, input.title, BoxInkColor,
                 TextAlign::Left);
    // The long sheet turns numbering off, and its page height leaves no footer for a number.
    if (!l.numbered)
        return;
    const std::string number =
        "Page " + std::to_string(page + 1) + " of " + std::to_string(l.pageCount);
    surface.text(l.pageWidth / 2, l.pageHeight - l.margin, unitsOf(l, PageNumberSizeMm), number,
                 BoxInkColor, TextAlign::Center);
}

} // namespace

PaperSize paperSize(Paper paper)
{
    return paper == Paper::Letter ? PaperSize{215.9, 279.4} : PaperSize{210, 297};
}

float SheetLayout::cellLeft(int index) const
{
    // The column repeats every `columns` boxes, on whatever page the box falls.
    const int column = index % columns;
    return margin + static_cast<float>(column) * cellWidth;
}

float SheetLayout::cellTop(int index) const
{
    // The index wraps at a page's worth of boxes before the row is taken, so each page fills from
    // its top: with 7 columns and 5 rows, box 38 gives 38 % 35 = 3, row 0.
    const int row = index % boxesPerPage() / columns;
    return gridTop + static_cast<float>(row) * cellHeight;
}

SheetLayout layoutSheet(const SheetInput& input)
{
    double unitsPerMm = 1;
    SheetLayout layout = gridAcross(input, unitsPerMm);
    const double heightMm = paperSize(input.paper).heightMm;
    layout.pageHeight = static_cast<float>(heightMm * unitsPerMm);
    // The grid gets what remains of the height after both margins, the title and the footer; rows
    // are the whole cells that fit, at least one even when a cell is taller.
    const double gridHeight = (heightMm - 2 * MarginMm - TitleMm - FooterMm) * unitsPerMm;
    layout.rows = std::max(1, static_cast<int>(gridHeight / double{layout.cellHeight}));
    layout.pageCount = ceilDiv(static_cast<int>(input.boxes.size()), layout.boxesPerPage());
    return layout;
}

SheetLayout layoutLongSheet(const SheetInput& input)
{
    double unitsPerMm = 1;
    SheetLayout layout = gridAcross(input, unitsPerMm);
    layout.rows = ceilDiv(static_cast<int>(input.boxes.size()), layout.columns);
    layout.numbered = false;
    // Grid top, every row and one bottom margin; since the rows hold all boxes, page 0 covers the
    // whole sheet.
    layout.pageHeight =
        layout.gridTop + static_cast<float>(layout.rows) * layout.cellHeight + layout.margin;
    return layout;
}

int pagePixelWidth(const SheetInput& input)
{
    // Millimetres to inches to pixels, rounded: A4 gives 210 / 25.4 * 96, about 793.7, so 794;
    // Letter gives exactly 816.
    return static_cast<int>(std::lround(paperSize(input.paper).widthMm / MmPerInch * ScreenDpi));
}

void drawSheetPage(DrawingSurface& surface, const SheetInput& input, const SheetLayout& layout,
                   int page)
{
    // The scale is set first so that every coordinate drawn below is in the layout's units.
    surface.setScale(0, 0, layout.pageWidth, layout.pageHeight);
    surface.clear();
    surface.setFillStyleSolid();
    drawTitleAndNumber(surface, input, layout, page);
    const int first = page * layout.boxesPerPage();
    // The end is clamped to the box count, so the last page may hold fewer boxes; each box is laid
    // out with the sheet's fret rows, not its own.
    const int end = std::min(first + layout.boxesPerPage(), static_cast<int>(input.boxes.size()));
    for (int index = first; index < end; ++index) {
        const ChordBoxInput& box = input.boxes[static_cast<std::size_t>(index)];
        drawChordBoxAt(surface, box, layoutChordBox(box, layout.fretRows), layout.cellLeft(index),
                       layout.cellTop(index));
    }
    surface.repaint();
}

std::string sheetSvg(const SheetInput& input)
{
    SvgSurface surface(pagePixelWidth(input));
    drawSheetPage(surface, input, layoutLongSheet(input), 0);
    return surface.document();
}

} // namespace tavrin
