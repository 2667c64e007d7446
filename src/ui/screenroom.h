#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tavrin {

// The room a window has inside its screen's free area, less its frame
// (before it is first shown, the style's guess at a frame).
QSize roomOnScreen(const QWidget& window);

// Resizes `window` to `wanted`, no larger than the room on its screen.
void resizeWithinScreen(QWidget& window, QSize wanted);

// Moves `window` up and left as far as needed for its frame to lie inside
// its screen's free area.
void moveOntoScreen(QWidget& window);

// A window whose wrapped texts changed takes the height they need at its
// width, which a window does not do by itself once it is shown, and stays
// on screen as it grows.
void fitHeightToTexts(QWidget& window);

// The place `control` could take in its frame, its own place included: up to
// the next control right of it and below it, or the frame's edge.
QRect freeRoomInFrame(const QWidget& control);

} // namespace tavrin
