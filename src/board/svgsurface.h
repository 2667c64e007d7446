#pragma once

#include "board/fretboard.h"
#include "board/surface.h"

#include <string>

namespace tavrin {

// Draws into a standalone SVG document whose viewBox is the user coordinate
// system. Line widths are pixels of a picture `pixelWidth` pixels wide,
// turned into board units, so the document looks like the window's picture at
// any size it is shown.
class SvgSurface : public DrawingSurface {
public:
    explicit SvgSurface(int pixelWidth = BoardPixelWidth);

    void setScale(float left, float top, float width, float height) override;
    void clear() override;
    void setFillStyleSolid() override;
    void setFillStyleNone() override;
    void setLineWidth(int pixels) override;
    void setFillColor(Rgb color) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void rectangle(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float centerX, float centerY, float radius, Rgb outline) override;
    void text(float x, float y, float size, std::string_view text, Rgb color,
              TextAlign align) override;
    void repaint() override;

    // The whole document: the white background and everything drawn since
    // the last clear.
    std::string document() const;

private:
    std::string strokeAttributes(Rgb color) const;
    std::string fillAttribute() const;

    int m_pixelWidth;
    float m_left = 0;
    float m_top = 0;
    float m_width = 1;
    float m_height = 1;
    bool m_filled = false;    // shapes are hollow until the fill style is set
    Rgb m_fillColor{0, 0, 0}; // a fresh picture fills in black
    int m_lineWidth = 1;
    std::string m_shapes;
};

// The fretboard picture as an SVG document: the empty board for nullptr.
std::string fretboardSvg(const Voicing* voicing, const BoardStyle& style);

} // namespace tavrin
