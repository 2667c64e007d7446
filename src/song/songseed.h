#pragma once

#include "data/instrument.h"
#include "progression/path.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrin {

struct SettledChoice {
    std::vector<std::size_t> choices; // per distinct chord
    std::int64_t steps = 0;           // movement costs compared on the way
};

// `choices` made better one chord at a time: each chord in turn takes the
// candidate that gives the song the least cost with the others held (its
// own cost for each of its changes and the movement of each change to or
// from it), until no chord can lower the cost or `rounds` rounds are done.
// A choice to beat, not the best one: moving two chords at once can still
// pay where moving one does not.
SettledChoice settledChoice(const Candidates& candidates, const std::vector<std::size_t>& changes,
                            const Instrument& instrument, const OwnCosts& own,
                            std::vector<std::size_t> choices, int rounds = 50);

} // namespace tavrin
