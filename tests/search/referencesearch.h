#pragma once

#include "search/search.h"

namespace tavrin::test {

// The search written as plainly as possible: every combination of every
// window, in odometer order, tried against every rule, on the settings'
// instrument. The real search must find exactly the same voicings in the
// same order.
SearchResult referenceSearch(const SearchSettings& settings, const MutingPatterns& patterns,
                             int limit = MaxVoicings);

} // namespace tavrin::test
