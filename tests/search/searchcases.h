#pragma once

#include "search/settings.h"

#include <initializer_list>

namespace tavrin::test {

// Tones 0..11 of key C, all essential, with nothing else restricting the
// search: doubling on, any muting pattern, no interval filter.
inline SearchSettings openSettings(std::initializer_list<int> tones)
{
    SearchSettings s;
    for (const int tone : tones)
        s.toneSelected.set(static_cast<std::size_t>(tone));
    s.toneEssential = s.toneSelected;
    s.doublingOff = false;
    s.standardMuting = false;
    s.noMin2Top = s.noRtMaj7 = s.noMaj3Augm9 = s.no713 = false;
    return s;
}

} // namespace tavrin::test
