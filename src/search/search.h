#pragma once

#include "data/tables.h"
#include "search/settings.h"
#include "search/voicing.h"

#include <string>
#include <vector>

namespace tavrin {

// More voicings than this and the search gives up: the user must narrow it.
inline constexpr int MaxVoicings = 20000;

inline constexpr std::string_view ThinkingText = "Thinking...";
inline constexpr std::string_view NarrowSearchText = "Please narrow your search";

struct SearchResult {
    std::vector<Voicing> rows;      // the voicings found, in search order
    std::vector<VoicingText> texts; // the found list, line n for row n
    bool stoppedAtLimit = false;    // passed the limit: rows and texts are empty

    int foundCount() const { return static_cast<int>(rows.size()); }
};

// Every voicing that passes the settings' rules, window by window from the nut
// (or capo) up and, inside a window, with string 6 changing slowest. More than
// `limit` voicings and the search stops with none.
SearchResult runSearch(const SearchSettings& settings, const MutingPatterns& patterns,
                       int limit = MaxVoicings);

// "1 voicing found", "348 voicings found".
std::string foundText(int count);
// What the status label shows after a search.
std::string statusText(const SearchResult& result);

} // namespace tavrin
