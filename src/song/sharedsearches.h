#pragma once

#include "data/tables.h"
#include "search/search.h"
#include "search/settings.h"

#include <utility>
#include <vector>

namespace tavrin {

// Searches made for one song at several capos. A capo moves the nut: a
// chord's voicings at capo N are those of the chord N semitones lower
// without a capo, less the ones past the frets the capo leaves. So each
// search is made once without a capo and cut to each neck.
class SharedSearches {
public:
    SearchResult search(const SearchSettings& settings, const MutingPatterns& patterns);

private:
    std::vector<std::pair<SearchSettings, SearchResult>> m_made; // without a capo
};

} // namespace tavrin
