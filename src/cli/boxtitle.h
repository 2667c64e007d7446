#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace tavrin {

// The name over a chord box: the key and the chord table's name when the
// tones are the chord's own ("Cmaj", "Ebm7"); else the key and the degrees of
// the selected tones ("C (R 3 5 b7)"). `chordName` is null when the tones
// were set by hand.
std::string boxTitle(int key, const std::string* chordName, const std::bitset<12>& tones);

} // namespace tavrin
