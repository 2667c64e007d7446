#pragma once

#include "board/surface.h"

#include <string>

namespace tavrin {

// The window's fretboard picture: its outer size in twips, from which the
// geometry takes its shape, and its width on a 96-dpi screen (15 twips a pixel).
inline constexpr double BoardPictureWidth = 11295;
inline constexpr double BoardPictureHeight = 1695;
inline constexpr int BoardPixelWidth = 753;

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
    void setLineWidth(int pixels) override;
    void setFillColor(Rgb color) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void rectangle(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float centerX, float centerY, float radius, Rgb outline) override;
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

} // namespace tavrin
