#pragma once

#include "data/instrument.h"
#include "search/settings.h"

#include <string>

namespace tavrin {

// The melody can be asked for on any of the four highest strings.
inline constexpr int MelodyStringCount = 4;

// How the window's buttons and the reasons name a melody string: the open
// note the tuning gives it ("E", "F#"), or "Any" for AnyString.
inline std::string melodyStringCaption(const Instrument& instrument, int string)
{
    return string == AnyString ? std::string("Any") : instrument.openName(string);
}

} // namespace tavrin
