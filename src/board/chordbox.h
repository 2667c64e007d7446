#pragma once

#include "board/surface.h"
#include "search/voicing.h"

#include <array>
#include <string>

namespace tavrin {

inline constexpr Rgb BoxInkColor{0, 0, 0};
inline constexpr Rgb BoxFingerColor{255, 255, 255};

// A chord box shows at least this many frets, and starts at the nut when the
// voicing's highest fret lies within them.
inline constexpr int BoxFretRows = 5;
// A box drawn on its own is a pixel a box unit wide: a six-string box this many.
inline constexpr int ChordBoxPixelWidth = 172;

// One chord box to draw, as plain data.
struct ChordBoxInput {
    Voicing voicing; // frets counted from the capo
    // The finger on each string, index string - 1: -1 muted, 0 open, 1..4
    // index to little. A fretted string with 0 gets a dot without a number.
    // One finger on two or more strings at one fret is a barre.
    std::array<int, MaxStringCount> fingers = noFingers();
    std::string title; // the chord's name, above the box
    // Texts under the strings (note names), index string - 1; empty for none.
    StringLabels bottomLabels{};
    bool leftHanded = false; // the last string on the right

    static constexpr std::array<int, MaxStringCount> noFingers()
    {
        std::array<int, MaxStringCount> fingers{};
        fingers.fill(-1);
        return fingers;
    }
};

// Where the parts of a chord box lie, in box units with the box's top-left
// corner at (0, 0). Strings are 20 units apart, frets 24.
struct ChordBoxLayout {
    int firstFret = 1;          // the fret of the first row; 1 shows the nut
    int fretRows = BoxFretRows; // rows shown
    int stringCount = GuitarStringCount;
    bool leftHanded = false;

    float width() const;
    float height() const;
    float gridLeft() const;
    float gridTop() const;
    float gridBottom() const;
    float stringX(int string) const;
    // The y of fret line `line`, 0 being the nut or the top of the first row.
    float fretLineY(int line) const;
    // The y of a dot on `fret`, counted like the voicing.
    float dotY(int fret) const;
    // The y of the x and o markers above the strings.
    float markerY() const;
};

// The rows a box needs: the nut and 5 frets when the voicing fits below fret
// 5, else rows from its lowest fretted fret; at least `minRows` rows.
ChordBoxLayout layoutChordBox(const ChordBoxInput& input, int minRows = BoxFretRows);

// Draws the box with its top-left corner at (left, top) in the surface's
// units, one box unit to a unit. Sets no scale and clears nothing.
void drawChordBoxAt(DrawingSurface& surface, const ChordBoxInput& input,
                    const ChordBoxLayout& layout, float left, float top);

// The whole picture of one box: scale, background, box, repaint.
void drawChordBox(DrawingSurface& surface, const ChordBoxInput& input);

// The pixels a box is wide drawn on its own: a pixel a box unit, whatever
// its number of strings.
int chordBoxPixelWidth(const ChordBoxInput& input);

// The picture of one box as an SVG document `pixelWidth` pixels wide, by
// default chordBoxPixelWidth().
std::string chordBoxSvg(const ChordBoxInput& input);
std::string chordBoxSvg(const ChordBoxInput& input, int pixelWidth);

} // namespace tavrin
