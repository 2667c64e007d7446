#pragma once

#include "search/rules.h"

#include <bitset>
#include <functional>

namespace tavrin::test {

// The search's rules as the README defines them, written without the search's
// own code: each voicing's pitches and tones are worked out afresh from the
// open notes, capo and key, and in a re-entrant tuning top and bottom are found
// by pitch. Bit i is set when AllRules[i] rejects the voicing, each rule on its
// own.
using RuleBits = std::bitset<RuleCount>;
RuleBits plainRejections(const Voicing& voicing, int windowStart, const SearchSettings& settings,
                         const MutingPatterns& patterns);

// Every combination the search tries, in search order: each window from the
// nut (or capo) up, in it each string muted, open where it may be, or at a fret
// of the window sounding a selected tone, string 1 changing fastest.
void forEachCombination(const SearchSettings& settings,
                        const std::function<void(const Voicing&, int windowStart)>& visit);

// How many combinations forEachCombination visits.
long long combinationCount(const SearchSettings& settings);

} // namespace tavrin::test
