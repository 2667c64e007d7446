/*
 * Lays out and draws a chord box: a grid of strings and fret rows with o and x markers, finger
 * dots and barres, a fret label and texts under the strings. layoutChordBox picks the first fret
 * and the number of rows from the voicing, and ChordBoxLayout turns strings, fret lines and frets
 * into box units. drawChordBoxAt draws the title, grid, markers, fingers and texts in that order
 * through a BoxPainter, which shifts every shape by the box's top-left corner. drawChordBox sets
 * the surface's scale to the box's size, clears, draws and repaints, and chordBoxSvg does this on
 * an SvgSurface.
 */
#include "board/chordbox.h"

#include "board/svgsurface.h"
#include "search/fingering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tavrin {

namespace {

constexpr float StringGap = 20;
constexpr float FretGap = 24;
constexpr float SideMargin = 36; // room for a fret label such as "12fr"
constexpr float GridTop = 42;
constexpr float MarkerY = 32;
constexpr float MarkerSize = 5; // radius of an o, half the width of an x
constexpr float NutThickness = 4;
constexpr float DotRadius = 8;
constexpr float TitleSize = 15;
constexpr float TitleBaseline = 17;
constexpr float FingerSize = 11;
constexpr float FretLabelSize = 11;
constexpr float BottomLabelSize = 11;
constexpr float BottomLabelGap = 16; // from the last fret line to the baseline
constexpr float BottomMargin = 20;
// From a line's middle to its baseline, in ems of a sans-serif font.
constexpr float BaselineDrop = 0.36f;

// Fingers are indexed by string - 1, so string runs from 1.
int fingerOf(const ChordBoxInput& input, int string)
{
    return input.fingers[static_cast<std::size_t>(string - 1)];
}

// Groups fretted strings by finger and fret: the first string of a pair sets both ends, later ones
// move fromString. Finger 1 at fret 1 on strings 1, 2 and 6 gives one barre from string 6 to
// string 1.
std::vector<Barre> barresOf(const ChordBoxInput& input)
{
    std::vector<Barre> barres;
    for (int string = 1; string <= input.voicing.stringCount(); ++string) {
        const int finger = fingerOf(input, string);
        const int fret = input.voicing.at(string);
        // Open, muted and numberless (finger 0) strings never join a barre.
        if (finger < 1 || fret < 1)
            continue;
        const auto same = [&](const Barre& b) { return b.finger == finger && b.fret == fret; };
        const auto found = std::find_if(barres.begin(), barres.end(), same);
        if (found == barres.end())
            barres.push_back({finger, fret, string, string});
        else
            found->fromString = string; // strings run from thin to thick here
    }
    // A pair found on one string only is no barre; that string keeps an ordinary dot.
    std::erase_if(barres, [](const Barre& b) { return b.fromString == b.toString; });
    return barres;
}

// Matches by finger and fret, not by the barre's span, so a string inside the span with another
// finger still gets its own dot.
bool underBarre(const std::vector<Barre>& barres, const ChordBoxInput& input, int string)
{
    return std::any_of(barres.begin(), barres.end(), [&](const Barre& b) {
        return b.finger == fingerOf(input, string) && b.fret == input.voicing.at(string);
    });
}

// Draws in box units on a surface whose units may place the box anywhere.
class BoxPainter {
public:
    // The surface and the layout are held by reference, so both must outlive the painter.
    BoxPainter(DrawingSurface& surface, const ChordBoxLayout& layout, float left, float top)
        : m_surface(surface), m_layout(layout), m_left(left), m_top(top)
    {
    }

    void line(float x1, float y1, float x2, float y2)
    {
        m_surface.line(m_left + x1, m_top + y1, m_left + x2, m_top + y2, BoxInkColor);
    }
    void rectangle(float x1, float y1, float x2, float y2, Rgb color)
    {
        m_surface.rectangle(m_left + x1, m_top + y1, m_left + x2, m_top + y2, color);
    }
    void circle(float x, float y, float radius)
    {
        m_surface.circle(m_left + x, m_top + y, radius, BoxInkColor);
    }
    // Text whose middle (vertically) lies at y.
    void text(float x, float y, float size, const std::string& text, Rgb color, TextAlign align)
    {
        // Moves from the text's middle to its baseline; at size 11 that is 3.96 units lower.
        m_surface.text(m_left + x, m_top + y + BaselineDrop * size, size, text, color, align);
    }
    DrawingSurface& surface() { return m_surface; }
    const ChordBoxLayout& layout() const { return m_layout; }

private:
    DrawingSurface& m_surface;
    const ChordBoxLayout& m_layout;
    float m_left;
    float m_top;
};

void drawGrid(BoxPainter& p)
{
    const ChordBoxLayout& l = p.layout();
    // Right-handed, the last string lies at the left edge; left-handed, string 1 does.
    const float left = l.stringX(l.leftHanded ? 1 : l.stringCount);
    const float right = l.stringX(l.leftHanded ? l.stringCount : 1);
    p.surface().setLineWidth(1);
    // The nut bar is drawn only when the box starts at fret 1, just above the grid's top.
    if (l.firstFret == 1) {
        p.surface().setFillColor(BoxInkColor);
        p.rectangle(left, l.gridTop() - NutThickness, right, l.gridTop(), BoxInkColor);
    }
    // fretRows + 1 lines bound fretRows rows.
    for (int line = 0; line <= l.fretRows; ++line)
        p.line(left, l.fretLineY(line), right, l.fretLineY(line));
    for (int string = 1; string <= l.stringCount; ++string)
        p.line(l.stringX(string), l.gridTop(), l.stringX(string), l.gridBottom());
}

// x above a muted string, o above an open one.
void drawMarkers(BoxPainter& p, const ChordBoxInput& input)
{
    const ChordBoxLayout& l = p.layout();
    p.surface().setLineWidth(1);
    // The o must be a ring, so filling is off here and turned back to solid for the dots drawn
    // after.
    p.surface().setFillStyleNone();
    for (int string = 1; string <= l.stringCount; ++string) {
        const float x = l.stringX(string);
        const float y = l.markerY();
        // 0 gets an o, a negative fret an x, a fretted string nothing.
        if (input.voicing.at(string) == 0) {
            p.circle(x, y, MarkerSize);
        } else if (input.voicing.at(string) < 0) {
            p.line(x - MarkerSize, y - MarkerSize, x + MarkerSize, y + MarkerSize);
            p.line(x - MarkerSize, y + MarkerSize, x + MarkerSize, y - MarkerSize);
        }
    }
    p.surface().setFillStyleSolid();
}

void drawFinger(BoxPainter& p, float x, float y, int finger)
{
    // Fingers 0 and -1 draw no number, leaving a plain dot.
    if (finger >= 1)
        p.text(x, y, FingerSize, std::to_string(finger), BoxFingerColor, TextAlign::Center);
}

// A barre is one bar with round ends, its finger in the middle.
void drawBarre(BoxPainter& p, const Barre& barre)
{
    const ChordBoxLayout& l = p.layout();
    // min and max keep x1 left of x2 whichever way the strings run.
    const float x1 = std::min(l.stringX(barre.toString), l.stringX(barre.fromString));
    const float x2 = std::max(l.stringX(barre.toString), l.stringX(barre.fromString));
    const float y = l.dotY(barre.fret);
    // A bar as high as a dot, with a dot's circle at each end, gives the round ends.
    p.rectangle(x1, y - DotRadius, x2, y + DotRadius, BoxInkColor);
    p.circle(x1, y, DotRadius);
    p.circle(x2, y, DotRadius);
    drawFinger(p, (x1 + x2) / 2, y, barre.finger);
}

void drawFingers(BoxPainter& p, const ChordBoxInput& input)
{
    const ChordBoxLayout& l = p.layout();
    const std::vector<Barre> barres = barresOf(input);
    p.surface().setLineWidth(1);
    p.surface().setFillColor(BoxInkColor);
    // Barres first, then the single dots over the strings not under a barre.
    for (const Barre& barre : barres)
        drawBarre(p, barre);
    for (int string = 1; string <= l.stringCount; ++string) {
        const int fret = input.voicing.at(string);
        // Open and muted strings are shown by their markers, not by dots.
        if (fret < 1 || underBarre(barres, input, string))
            continue;
        p.circle(l.stringX(string), l.dotY(fret), DotRadius);
        drawFinger(p, l.stringX(string), l.dotY(fret), fingerOf(input, string));
    }
}

void drawTexts(BoxPainter& p, const ChordBoxInput& input)
{
    const ChordBoxLayout& l = p.layout();
    if (l.firstFret > 1) {
        // The label sits just beyond a dot's radius outside the last string, in the side margin;
        // right-handed with six strings that is x = 36 - 12 = 24, text ending there.
        const float gap = DotRadius + 4;
        const float x =
            l.leftHanded ? l.stringX(l.stringCount) + gap : l.stringX(l.stringCount) - gap;
        // At the height of the first row's middle.
        p.text(x, l.dotY(l.firstFret), FretLabelSize, std::to_string(l.firstFret) + "fr",
               BoxInkColor, l.leftHanded ? TextAlign::Left : TextAlign::Right);
    }
    for (int string = 1; string <= l.stringCount; ++string) {
        const std::string& label = input.bottomLabels[static_cast<std::size_t>(string - 1)];
        if (!label.empty())
            p.text(l.stringX(string), l.gridBottom() + BottomLabelGap, BottomLabelSize, label,
                   BoxInkColor, TextAlign::Center);
    }
}

} // namespace

float ChordBoxLayout::width() const
{
    // Six strings: 2 * 36 + 5 * 20 = 172, equal to ChordBoxPixelWidth.
    return 2 * SideMargin + static_cast<float>(stringCount - 1) * StringGap;
}

// Five rows: 42 + 5 * 24 + 20 = 182.
float ChordBoxLayout::height() const { return gridBottom() + BottomMargin; }

float ChordBoxLayout::gridLeft() const { return SideMargin; }

float ChordBoxLayout::gridTop() const { return GridTop; }

float ChordBoxLayout::gridBottom() const { return fretLineY(fretRows); }

float ChordBoxLayout::stringX(int string) const
{
    // Right-handed with six strings, string 1 is column 5, at x = 36 + 5 * 20 = 136.
    const int column = leftHanded ? string - 1 : stringCount - string;
    return gridLeft() + static_cast<float>(column) * StringGap;
}

float ChordBoxLayout::fretLineY(int line) const
{
    return GridTop + static_cast<float>(line) * FretGap;
}

float ChordBoxLayout::dotY(int fret) const
{
    // The middle of the fret's row: with firstFret 1, fret 3 lies at 42 + 2.5 * 24 = 102.
    return GridTop + (static_cast<float>(fret - firstFret) + 0.5f) * FretGap;
}

float ChordBoxLayout::markerY() const { return MarkerY; }

ChordBoxLayout layoutChordBox(const ChordBoxInput& input, int minRows)
{
    int lowest = 0;
    int highest = 0;
    for (const int fret : input.voicing.frets()) {
        if (fret < 1)
            continue;
        // lowest stays 0 while no fretted string has been seen, so 0 stands for none yet.
        lowest = lowest == 0 ? fret : std::min(lowest, fret);
        highest = std::max(highest, fret);
    }
    ChordBoxLayout layout;
    layout.stringCount = input.voicing.stringCount();
    layout.leftHanded = input.leftHanded;
    // Open strings up the neck do not pull the box down to the nut: they
    // show as o above it.
    layout.firstFret = highest <= BoxFretRows ? 1 : lowest;
    // Frets 7, 9 and 8 give firstFret 7 and max(5, 3) = 5 rows; frets 3 to 9 give firstFret 3 and
    // 7 rows.
    layout.fretRows = std::max(minRows, highest - layout.firstFret + 1);
    return layout;
}

void drawChordBoxAt(DrawingSurface& surface, const ChordBoxInput& input,
                    const ChordBoxLayout& layout, float left, float top)
{
    BoxPainter painter(surface, layout, left, top);
    surface.setFillStyleSolid();
    // The y passed is the middle that puts the title's baseline at TitleBaseline.
    if (!input.title.empty())
        painter.text(layout.width() / 2, TitleBaseline - BaselineDrop * TitleSize, TitleSize,
                     input.title, BoxInkColor, TextAlign::Center);
    // Each part is drawn over the ones before it, so dots cover grid lines and numbers cover dots.
    drawGrid(painter);
    drawMarkers(painter, input);
    drawFingers(painter, input);
    drawTexts(painter, input);
}

void drawChordBox(DrawingSurface& surface, const ChordBoxInput& input)
{
    const ChordBoxLayout layout = layoutChordBox(input);
    // One surface unit to a box unit, from the top-left corner.
    surface.setScale(0, 0, layout.width(), layout.height());
    surface.clear();
    drawChordBoxAt(surface, input, layout, 0, 0);
    surface.repaint();
}

int chordBoxPixelWidth(const ChordBoxInput& input)
{
    // Six strings give 172.
    return static_cast<int>(std::lround(layoutChordBox(input).width()));
}

std::string chordBoxSvg(const ChordBoxInput& input)
{
    return chordBoxSvg(input, chordBoxPixelWidth(input));
}

std::string chordBoxSvg(const ChordBoxInput& input, int pixelWidth)
{
    // The scale that drawChordBox sets fits the box's units to this pixel width.
    SvgSurface surface(pixelWidth);
    drawChordBox(surface, input);
    return surface.document();
}

} // namespace tavrin
