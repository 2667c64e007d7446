/*
 * Records drawing calls as SVG elements in a string and wraps them in a document on request. The
 * setters only store state (scale, fill style and colour, line width) that later shape calls read
 * while formatting their attributes, so that state must be set before the shapes it should affect;
 * clear discards the recorded shapes but keeps the state. document() turns the stored scale into
 * the viewBox and a pixel height, puts a background rectangle first, then the shapes. fretboardSvg
 * drives it with the board drawing functions.
 */
#include "board/svgsurface.h"

#include "board/fretboard.h"
#include "data/textfile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tavrin {

namespace {

// The shortest text that reads back as the same float, never in exponent
// form, so coordinates in the document match the drawing calls exactly.
std::string number(float value)
{
    // Fixed form without a precision gives the shortest round-trip digits; 64 characters hold any
    // float in fixed form, whose largest values have 39 integer digits.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

// Doubles are narrowed so they print exactly as the float coordinates do.
std::string number(double value) { return number(static_cast<float>(value)); }

std::string colorText(Rgb color)
{
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string text = "#";
    // Each channel becomes two lowercase hex digits, high one first: 200 gives 200 / 16 = 12 and
    // 200 % 16 = 8, so StringColor reads "#c8c8c8".
    for (const std::uint8_t part : {color.red, color.green, color.blue}) {
        text += digits[part / 16u];
        text += digits[part % 16u];
    }
    return text;
}

// The leading space lets attributes be joined directly after the element name; the value is not
// escaped, and only numbers, colours and fixed words are passed in.
std::string attribute(std::string_view name, const std::string& value)
{
    std::string text = " ";
    text.append(name).append("=\"").append(value).append("\"");
    return text;
}

// Names come from the data files and the command line as any bytes: in UTF-8,
// or Latin-1 when they are not, with the characters XML forbids (controls,
// U+FFFE, U+FFFF) made spaces and its markup characters written as entities.
std::string escaped(std::string_view text)
{
    const std::string utf8 = asUtf8(text);
    std::string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // Reads zero past the end, so a multi-byte pattern cut off by the end of the text never
        // matches.
        const auto next = [&utf8, i](std::size_t ahead) {
            return i + ahead < utf8.size() ? static_cast<unsigned char>(utf8[i + ahead]) : 0u;
        };
        if (byte < 0x20 || byte == 0x7F) {
            result += ' ';
        } else if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
            result += ' '; // a C1 control character
            ++i;
        } else if (byte == 0xEF && next(1) == 0xBF && (next(2) == 0xBE || next(2) == 0xBF)) {
            result += ' ';
            i += 2;
        } else if (byte == '&') {
            result += "&amp;";
        } else if (byte == '<') {
            result += "&lt;";
        } else if (byte == '>') {
            result += "&gt;";
        } else if (byte == '"') {
            result += "&quot;";
        } else {
            result += static_cast<char>(byte);
        }
    }
    return result;
}

std::string anchor(TextAlign align)
{
    // Center leaves the switch to the shared return, so every path returns a value.
    switch (align) {
    case TextAlign::Left:
        return "start";
    case TextAlign::Right:
        return "end";
    case TextAlign::Center:
        break;
    }
    return "middle";
}

} // namespace

// At least one pixel, so strokeAttributes never divides by zero.
SvgSurface::SvgSurface(int pixelWidth) : m_pixelWidth(std::max(pixelWidth, 1)) {}

void SvgSurface::setScale(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void SvgSurface::clear() { m_shapes.clear(); }

void SvgSurface::setFillStyleSolid() { m_filled = true; }

void SvgSurface::setFillStyleNone() { m_filled = false; }

void SvgSurface::setLineWidth(int pixels) { m_lineWidth = pixels; }

void SvgSurface::setFillColor(Rgb color) { m_fillColor = color; }

void SvgSurface::line(float x1, float y1, float x2, float y2, Rgb color)
{
    m_shapes += "  <line" + attribute("x1", number(x1)) + attribute("y1", number(y1)) +
                attribute("x2", number(x2)) + attribute("y2", number(y2)) +
                strokeAttributes(color) + "/>\n";
}

void SvgSurface::rectangle(float x1, float y1, float x2, float y2, Rgb color)
{
    // SVG sizes cannot be negative, so the corners are normalised: (5, 8) and (2, 3) give x 2, y
    // 3, width 3, height 5.
    m_shapes += "  <rect" + attribute("x", number(std::min(x1, x2))) +
                attribute("y", number(std::min(y1, y2))) +
                attribute("width", number(std::fabs(x2 - x1))) +
                attribute("height", number(std::fabs(y2 - y1))) + fillAttribute() +
                strokeAttributes(color) + "/>\n";
}

void SvgSurface::circle(float centerX, float centerY, float radius, Rgb outline)
{
    m_shapes += "  <circle" + attribute("cx", number(centerX)) + attribute("cy", number(centerY)) +
                attribute("r", number(radius)) + fillAttribute() + strokeAttributes(outline) +
                "/>\n";
}

void SvgSurface::text(float x, float y, float size, std::string_view text, Rgb color,
                      TextAlign align)
{
    m_shapes += "  <text" + attribute("x", number(x)) + attribute("y", number(y)) +
                attribute("font-size", number(size)) + attribute("font-family", "sans-serif") +
                attribute("text-anchor", anchor(align)) + attribute("fill", colorText(color)) +
                ">" + escaped(text) + "</text>\n";
}

void SvgSurface::repaint()
{
    // The document is built as the shapes are drawn; there is nothing to show.
}

std::string SvgSurface::document() const
{
    // Keeps the viewBox's proportions at the given width: a viewBox of 11295 by 1695 at 753 pixels
    // gives a height of 113.
    const double pixelHeight = static_cast<double>(m_pixelWidth) * m_height / m_width;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // preserveAspectRatio none stretches the viewBox to exactly the width and height given,
    // matching the window's scaled drawing.
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" +
            attribute("width", std::to_string(m_pixelWidth)) +
            attribute("height", number(pixelHeight)) +
            attribute("viewBox", number(m_left) + " " + number(m_top) + " " + number(m_width) +
                                     " " + number(m_height)) +
            " preserveAspectRatio=\"none\">\n";
    // The background is written ahead of the shapes so that they lie over it, and clear never
    // removes it.
    text += "  <rect" + attribute("x", number(m_left)) + attribute("y", number(m_top)) +
            attribute("width", number(m_width)) + attribute("height", number(m_height)) +
            attribute("fill", colorText(BackgroundColor)) + "/>\n";
    text += m_shapes;
    text += "</svg>\n";
    return text;
}

std::string SvgSurface::strokeAttributes(Rgb color) const
{
    // Line widths stay in pixels of the picture: a viewBox 11295 wide at 753 pixels is 15 units a
    // pixel, so a 2-pixel line is 30 units wide.
    const double boardUnitsPerPixel = double{m_width} / m_pixelWidth;
    return attribute("stroke", colorText(color)) +
           attribute("stroke-width", number(m_lineWidth * boardUnitsPerPixel));
}

std::string SvgSurface::fillAttribute() const
{
    // Hollow shapes get fill none; line elements take no fill at all.
    return attribute("fill", m_filled ? colorText(m_fillColor) : std::string("none"));
}

std::string fretboardSvg(const Voicing* voicing, const BoardStyle& style)
{
    const FretGeometry geometry = boardPictureGeometry(style);
    SvgSurface surface;
    applyScale(surface, geometry);
    // A null voicing draws the empty board, so the picture exists even when nothing was found.
    if (voicing)
        drawVoicing(surface, geometry, *voicing, style);
    else
        drawEmptyBoard(surface, geometry, style);
    return surface.document();
}

} // namespace tavrin
