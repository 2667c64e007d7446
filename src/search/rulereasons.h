#pragma once

#include "search/rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// Why `rule` rejects the combination, in the player's terms and naming the
// window's control where there is one: "Doubling Tones Off: G sounds on
// strings 3 and 6". Only asked when the rule does reject it.
std::string ruleReason(Rule rule, const Combination& c, const SearchSettings& settings);

// "a", "a and b", "a, b and c".
std::string listText(const std::vector<std::string>& items);

} // namespace tavrin
