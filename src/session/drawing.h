#pragma once

// What the front ends draw: the fretboard's geometry and style, chord boxes
// and sheets, on any drawing surface.
#include "board/chordbox.h"
#include "board/fretboard.h"
#include "board/sheet.h"
#include "board/surface.h"
#include "board/svgsurface.h"
