#pragma once

// The one place chords, sheets and the window are titled.
#include "search/chordtitle.h"
