#pragma once

#include "data/tables.h"
#include "search/search.h"
#include "search/settings.h"
#include "search/spelling.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tavrin {

// How a found list is ordered.
enum class FoundOrder { Search, EasiestFirst };

// What a search found, with the chord its tones make and that chord's title.
struct FoundList {
    SearchResult result;
    ChordSpelling chord;
    std::string title; // chordTitle(chord)
};

// Searches `settings` and orders what it found; a list cut short at the
// limit is ordered too. `chosen` is the chord picked, which titles the list
// when its tones are the ones searched.
FoundList findVoicings(const SearchSettings& settings, std::optional<std::size_t> chosen,
                       const Tables& tables, FoundOrder order);

} // namespace tavrin
