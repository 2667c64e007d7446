/*
 * Names a chord box by the key and the chord's own name when one is given, else by the key and the
 * tones' degrees.
 */
#include "cli/boxtitle.h"

#include "search/chordtitle.h"
#include "search/spelling.h"

namespace tavrin {

std::string boxTitle(int key, const std::string* chordName, const std::bitset<12>& tones)
{
    if (chordName)
        return std::string(chordKeyName(key)) + *chordName;
    return degreeTitle(key, tones);
}

} // namespace tavrin
