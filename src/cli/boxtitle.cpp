#include "cli/boxtitle.h"

#include "search/spelling.h"

namespace tavrin {

std::string boxTitle(int key, const std::string* chordName, const std::bitset<12>& tones)
{
    std::string title(chordKeyName(key));
    if (chordName)
        return title + *chordName;
    std::string degrees;
    for (int tone = 0; tone < 12; ++tone)
        if (tones[static_cast<std::size_t>(tone)])
            degrees += (degrees.empty() ? "" : " ") + std::string(degreeName(tone));
    return degrees.empty() ? title : title + " (" + degrees + ")";
}

} // namespace tavrin
