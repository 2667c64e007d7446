#pragma once

#include "search/ruletable.h"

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

// The reasons of the rule table's rows.
std::string unisonReason(const RuleRow& row, const Combination& c, const SearchSettings& settings);
std::string labelReason(const RuleRow& row, const Combination& c, const SearchSettings& settings);
std::string mutingReason(const RuleRow& row, const Combination& c, const SearchSettings& settings);
std::string topFretReason(const RuleRow& row, const Combination& c, const SearchSettings& settings);
std::string melodyToneReason(const RuleRow& row, const Combination& c,
                             const SearchSettings& settings);
std::string bassToneReason(const RuleRow& row, const Combination& c,
                           const SearchSettings& settings);
std::string melodyStringReason(const RuleRow& row, const Combination& c,
                               const SearchSettings& settings);
std::string essentialReason(const RuleRow& row, const Combination& c,
                            const SearchSettings& settings);
std::string doublingReason(const RuleRow& row, const Combination& c,
                           const SearchSettings& settings);
std::string minorSecondReason(const RuleRow& row, const Combination& c,
                              const SearchSettings& settings);
std::string toneOrderReason(const RuleRow& row, const Combination& c,
                            const SearchSettings& settings);
std::string fingersReason(const RuleRow& row, const Combination& c, const SearchSettings& settings);

} // namespace tavrin
