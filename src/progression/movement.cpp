/*
 * Scores a move between two voicings of one instrument in semitones. The score adds the pitch
 * change on each string, a fixed cost for each voice entering or leaving, and the shift of the
 * lowest pressed fret.
 */
#include "progression/movement.h"

#include <algorithm>
#include <cstdlib>

namespace tavrin {

int lowestPressedFret(const Voicing& voicing, const Instrument& instrument)
{
    // 0 stands for nothing found yet; only frets above 0 count.
    int lowest = 0;
    for (int s = 1; s <= stringsOf(instrument); ++s) {
        const int fret = voicing.at(s);
        if (fret > 0)
            lowest = lowest == 0 ? fret : std::min(lowest, fret);
    }
    return lowest;
}

int movementCost(const Voicing& from, const Voicing& to, const Instrument& instrument)
{
    int cost = 0;
    for (int s = 1; s <= stringsOf(instrument); ++s) {
        const bool fromSounds = from.at(s) != Muted;
        const bool toSounds = to.at(s) != Muted;
        if (fromSounds && toSounds)
            cost += std::abs(instrument.noteAt(s, from.at(s)) - instrument.noteAt(s, to.at(s)));
        else if (fromSounds != toSounds)
            cost += VoiceEntryCost;
    }
    const int fromLowest = lowestPressedFret(from, instrument);
    const int toLowest = lowestPressedFret(to, instrument);
    // The hand shift is skipped when either voicing presses nothing.
    if (fromLowest > 0 && toLowest > 0)
        cost += std::abs(fromLowest - toLowest);
    return cost;
}

} // namespace tavrin
