/*
 * Sums the ease of the voicings along a progression path or a song's changes. It combines that sum
 * with the path's movement into one fixed-point cost and formats the terms as decimal text.
 */
#include "session/pathcost.h"

#include "search/ease.h"

#include <cstdlib>

namespace tavrin {

namespace {

PathCost costOf(int movement, Cost ease, int easeWeight)
{
    // Example: movement 3, ease 280, weight 150 gives 150 x 280 + MovementUnit x 3.
    return {movement, ease, easeWeight, easeWeight * ease + MovementUnit * movement};
}

} // namespace

PathCost progressionCost(const FoundProgression& found, const Instrument& instrument)
{
    Cost ease = 0;
    for (std::size_t k = 0; k < found.progression.chords.size(); ++k)
        ease += easeThousandths(found.voicing(k), instrument);
    return costOf(found.path.total, ease, found.easeWeight);
}

PathCost songPathCost(const FoundSong& found, const Instrument& instrument)
{
    Cost ease = 0;
    // A chord listed several times in changes adds its ease each time.
    for (const std::size_t chord : found.song.changes)
        ease += easeThousandths(found.voicing(chord), instrument);
    return costOf(found.choice.total, ease, found.easeWeight);
}

std::string decimalText(Cost value, int decimals)
{
    Cost scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    // Works on the magnitude so the remainder is never negative, then pads it. decimalText(5, 2)
    // has scale 100 and fraction "5" padded to "05", giving "0.05".
    const Cost magnitude = std::llabs(value);
    std::string fraction = std::to_string(magnitude % scale);
    if (fraction.size() < static_cast<std::size_t>(decimals))
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return (value < 0 ? "-" : "") + std::to_string(magnitude / scale) +
           (decimals > 0 ? "." + fraction : "");
}

std::string costLine(const PathCost& cost)
{
    return "total movement " + std::to_string(cost.movement) + ", ease " +
           decimalText(cost.ease, 3) + ", weight " + decimalText(cost.easeWeight, 2) + ", cost " +
           decimalText(cost.cost, 5);
}

} // namespace tavrin
