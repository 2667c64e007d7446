#pragma once

#include "data/instrument.h"
#include "progression/path.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrin {

// How much work a song's choice may take before it gives up: each movement
// cost compared and each candidate's bound updated is one step. About a
// second on the development machine (some 2.7 ns a step); a song of a dozen
// chords at the usual settings needs a few hundred thousand.
inline constexpr std::int64_t SongWorkBudget = 350'000'000;

struct SongChoice {
    std::vector<std::size_t> choices; // per distinct chord, an index into its candidates
    int total = 0;                    // the movement over every change
    Cost cost = 0;                    // the own costs of every change and the movement
    bool tooComplex = false;          // the budget ran out; nothing was chosen
};

// The total movement of the song when each distinct chord plays
// candidates[chord][choices[chord]]: the cost of every change, each counted
// as often as it is sung. `changes` holds indexes into `candidates`.
int songMovement(const Candidates& candidates, const std::vector<std::size_t>& changes,
                 const std::vector<std::size_t>& choices, const Instrument& instrument);

// The cost of the song: for every change, the own cost of the voicing played
// (`own` per distinct chord and candidate, for one change; empty: none), and
// MovementUnit for each unit of songMovement.
Cost songCost(const Candidates& candidates, const std::vector<std::size_t>& changes,
              const std::vector<std::size_t>& choices, const Instrument& instrument,
              const OwnCosts& own = {});

// One voicing per distinct chord so that songCost is the least there is;
// of equal ones, the first chord's voicing first in search order, then the
// second's, and so on. Exact: a branch and bound over the chords that never
// skips a choice that could cost less or tie earlier. Its bound counts every
// change to a chord already chosen in full, each change between two chords
// still open as half of the cheapest movement seen from either side, and
// each open candidate's own cost for all its changes. Where own costs count,
// a candidate whose own cost alone would take the song past every chord at
// its easiest is never tried. The first choice to beat is the cheapest of
// the best path through the song's changes with each chord held to the
// voicing of its first change or to the one it plays most, and every chord
// at its easiest, each settled one chord at a time. Past `workBudget` steps
// it gives up rather than run on: tooComplex.
SongChoice chooseSongVoicings(const Candidates& candidates, const std::vector<std::size_t>& changes,
                              const Instrument& instrument, const OwnCosts& own = {},
                              std::int64_t workBudget = SongWorkBudget);

} // namespace tavrin
