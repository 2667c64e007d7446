#pragma once

// A set of tones written as a list of semitones above the root (0..11).

#include "symbol/symbolwords.h"

#include <vector>

namespace tavrin::tests {

inline ToneSet toneSet(const std::vector<int>& tones)
{
    ToneSet set;
    for (const int tone : tones)
        set.set(static_cast<std::size_t>(tone));
    return set;
}

} // namespace tavrin::tests
