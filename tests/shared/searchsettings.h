#pragma once

// Search settings that let every shape of the chosen tones through, as the
// tests and the benchmarks that count or time whole listings need them.

#include "search/settings.h"

namespace tavrin::tests {

// Doubling on, any muting pattern, no interval filter; the window's span left
// as it is.
inline SearchSettings withoutFilters(SearchSettings s)
{
    s.doublingOff = false;
    s.standardMuting = false;
    s.noMinorSecondOnTop = s.noRootAboveMajorSeventh = s.noMajorThirdAboveSharpNinth =
        s.noSeventhAboveThirteenth = false;
    return s;
}

// Every shape: no filter and the wide window.
inline SearchSettings everyShapeSettings()
{
    SearchSettings s = withoutFilters({});
    s.windowSpan = WideSpan;
    return s;
}

} // namespace tavrin::tests
