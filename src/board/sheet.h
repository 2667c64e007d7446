#pragma once

#include "board/chordbox.h"
#include "board/surface.h"

#include <string>
#include <vector>

namespace tavrin {

enum class Paper { A4, Letter };

struct PaperSize {
    double widthMm = 0;
    double heightMm = 0;
};

// Portrait.
PaperSize paperSize(Paper paper);

// A sheet of chord boxes: a title line over a grid of boxes, page after page.
struct SheetInput {
    std::string title; // key, chord and settings in a few words
    std::vector<ChordBoxInput> boxes;
    Paper paper = Paper::A4;
};

// Where a sheet's pages put their boxes, in box units (see ChordBoxLayout).
struct SheetLayout {
    int columns = 0;
    int rows = 0; // rows of boxes on a full page
    int pageCount = 1;
    int fretRows = BoxFretRows; // every box shows as many, so the rows line up
    bool numbered = true;       // page numbers at the foot of each page
    float pageWidth = 0;
    float pageHeight = 0;
    float margin = 0;
    float gridTop = 0;
    float cellWidth = 0;
    float cellHeight = 0;

    int boxesPerPage() const { return columns * rows; }
    // Where box `index` of the sheet lies on its page.
    int pageOf(int index) const { return index / boxesPerPage(); }
    float cellLeft(int index) const;
    float cellTop(int index) const;
};

// Pages of the sheet's paper.
SheetLayout layoutSheet(const SheetInput& input);
// One page of the paper's width, as long as all the boxes need, unnumbered.
SheetLayout layoutLongSheet(const SheetInput& input);

// The pixels a page is wide on a 96-dpi screen; line widths count in them.
int pagePixelWidth(const SheetInput& input);

// Draws page `page` (0 = the first) of the sheet: scale, background, title,
// its boxes, the page number; then repaints.
void drawSheetPage(DrawingSurface& surface, const SheetInput& input, const SheetLayout& layout,
                   int page);

// The whole sheet as one long SVG page.
std::string sheetSvg(const SheetInput& input);

} // namespace tavrin
