#pragma once

#include "progression/foundprogression.h"
#include "song/foundsong.h"

#include <string>

namespace tavrin {

// What a path or a song costs, term by term.
struct PathCost {
    int movement = 0;
    Cost ease = 0;      // the ease of every change summed, in thousandths
    int easeWeight = 0; // in hundredths
    Cost cost = 0;      // easeWeight x ease + MovementUnit x movement

    bool operator==(const PathCost&) const = default;
};

PathCost progressionCost(const FoundProgression& found, const Instrument& instrument);
// Every change of the song, as often as it is sung. `instrument` is the song's.
PathCost songPathCost(const FoundSong& found, const Instrument& instrument);

// `value` in units of 10^-decimals, written out: decimalText(-280, 3) is "-0.280".
std::string decimalText(Cost value, int decimals);

// "total movement M, ease E.EEE, weight W.WW, cost C.CCCCC"
std::string costLine(const PathCost& cost);

} // namespace tavrin
