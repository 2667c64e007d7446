#pragma once

#include "board/chordbox.h"
#include "board/fretboard.h"
#include "board/sheet.h"
#include "board/surface.h"
#include "search/voicing.h"
#include "session/pictureformats.h"

#include <functional>
#include <memory>
#include <string>

class QGuiApplication;

namespace tavrin {

// Pictures as the bytes of a PNG or PDF file, drawn with Qt's painter. Images
// and fonts need a QGuiApplication, which the program makes: each function
// throws std::logic_error when none is running.

// A QGuiApplication on the offscreen platform, which needs no display, for a
// program that draws pictures outside any desktop session. It stays quiet
// about the missing runtime directory, which says nothing about a picture.
std::unique_ptr<QGuiApplication> makeOffscreenGuiApplication();

// A picture drawn by `draw` (which sets its own scale) into a PNG of
// `pixelWidth` x `pixelHeight` pixels on a white background; line widths are
// multiplied by `lineScale`.
std::string pictureToPng(int pixelWidth, int pixelHeight,
                         const std::function<void(DrawingSurface&)>& draw, double lineScale = 1);

// The fretboard with `voicing` (the empty board for nullptr), at the window's
// 753 x 113 pixels or scaled, lines and all, to `pixelWidth`.
std::string boardPng(const Voicing* voicing, const BoardStyle& style,
                     int pixelWidth = BoardPixelWidth);

// The fretboard on a page of the picture's size at 96 dpi (199 x 30 mm).
std::string boardPdf(const Voicing* voicing, const BoardStyle& style);

// One chord box, `pixelWidth` pixels wide: by default twice its SVG size.
std::string chordBoxPng(const ChordBoxInput& input);
std::string chordBoxPng(const ChordBoxInput& input, int pixelWidth);
// One chord box on a page of its own size (a box unit is a quarter millimetre).
std::string chordBoxPdf(const ChordBoxInput& input);

// The sheet on pages of its paper, one PDF page each.
std::string sheetPdf(const SheetInput& input);

// The functions above, for what draws through the core.
class QtPictures : public RasterPictures {
public:
    std::string boardPng(const Voicing* voicing, const BoardStyle& style) const override;
    std::string boardPdf(const Voicing* voicing, const BoardStyle& style) const override;
    std::string chordBoxPng(const ChordBoxInput& input) const override;
    std::string chordBoxPdf(const ChordBoxInput& input) const override;
    std::string sheetPdf(const SheetInput& input) const override;
};

} // namespace tavrin
