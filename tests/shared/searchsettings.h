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

// The heaviest search that stays under the limit: all twelve tones, none
// essential, melody G, the wide window, doubling off, any muting pattern, no
// interval filter (19793 voicings in standard tuning).
inline SearchSettings heaviestUnderLimit()
{
    SearchSettings s = everyShapeSettings();
    s.doublingOff = true;
    s.toneSelected.set();
    s.melodyTone = 7;
    return s;
}

} // namespace tavrin::tests
