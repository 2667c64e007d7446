#pragma once

#include "data/tables.h"
#include "search/rules.h"
#include "search/settings.h"

#include <array>
#include <cstdint>

namespace tavrin {

// Where the search's combinations go: for each rule, how many it was the
// first to reject, and how many pass every rule.
struct Funnel {
    std::array<std::int64_t, RuleCount> rejected{}; // index: the rule's place in AllRules
    std::int64_t pass = 0;

    std::int64_t rejectedBy(Rule rule) const { return rejected[static_cast<std::size_t>(rule)]; }
    // Every combination of every window.
    std::int64_t total() const;
};

// Tries every combination the search would (every window, with the open
// choices of Open strings in every window when it is on) against the rules in
// order, to the end: `pass` is the number of voicings found even past the
// search's limit.
Funnel countFunnel(const SearchSettings& settings, const MutingPatterns& patterns);

} // namespace tavrin
