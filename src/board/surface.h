#pragma once

#include <cstdint>
#include <string_view>

namespace tavrin {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

// Where a text's anchor point lies along its line.
enum class TextAlign { Left, Center, Right };

// What the fretboard draws on. Coordinates are board units in the user
// coordinate system set by setScale; line widths are in pixels.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // The visible area: x from left to left + width, y from top (at the top
    // edge) to top + height.
    virtual void setScale(float left, float top, float width, float height) = 0;
    // Fills the whole surface with its background.
    virtual void clear() = 0;
    // Shapes drawn from now on are filled (with the current fill colour).
    virtual void setFillStyleSolid() = 0;
    // Shapes drawn from now on are only outlined.
    virtual void setFillStyleNone() = 0;
    virtual void setLineWidth(int pixels) = 0;
    virtual void setFillColor(Rgb color) = 0;
    virtual void line(float x1, float y1, float x2, float y2, Rgb color) = 0;
    // Rectangle between two corners, outlined in `color`, interior in the current fill.
    virtual void rectangle(float x1, float y1, float x2, float y2, Rgb color) = 0;
    // Circle outlined in `outline`, interior in the current fill.
    virtual void circle(float centerX, float centerY, float radius, Rgb outline) = 0;
    // One line of text in a sans-serif font `size` board units high (the em),
    // its baseline at y and its start, middle or end at x.
    virtual void text(float x, float y, float size, std::string_view text, Rgb color,
                      TextAlign align) = 0;
    // Shows what was drawn now.
    virtual void repaint() = 0;
};

} // namespace tavrin
