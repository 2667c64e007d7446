#pragma once

#include "data/tables.h"
#include "search/search.h"
#include "search/settings.h"
#include "search/voicing.h"

#include <string>
#include <vector>

namespace tavrin {

// A shape judged against the rules, without a search.
struct ShapeCheck {
    // The window the search would list the shape in: the one whose top fret
    // is the shape's highest fret, or the first.
    int windowStart = 0;
    // Why it is not listed, in the player's terms: unselected tones, then a
    // window that cannot hold it, then one line per rule that rejects it in
    // the rules' order. Empty when it passes.
    std::vector<std::string> reasons;

    bool passes() const { return reasons.empty(); }
};

// `shape` holds mutes and frets 0..settings.instrument.highestFret(), as
// parseShape gives it.
ShapeCheck checkShape(const Voicing& shape, const SearchSettings& settings,
                      const MutingPatterns& patterns);

enum class Verdict { Found, StoppedAtLimit, NotFound };

struct Explanation {
    Verdict verdict = Verdict::NotFound;
    int line = 0;                     // Found: 1-based line of the list
    std::vector<std::string> reasons; // NotFound: as ShapeCheck's

    // "found at line 12", "passes every rule, but the search stops at the
    // limit", "not found".
    std::string verdictText() const;
};

// Why the shape is or is not in `listed`, the list the same settings give in
// the order it is shown (sorted or not). A shape that passes but is missing
// from `listed` (a list of other settings) is "not found" without reasons.
Explanation explainShape(const Voicing& shape, const SearchSettings& settings,
                         const MutingPatterns& patterns, const SearchResult& listed);
// The orders the list can be shown in.
enum class ShownOrder { Search, EasiestFirst };

// The same against the list in `order`; searches only when the shape passes
// every rule.
Explanation explainShape(const Voicing& shape, const SearchSettings& settings,
                         const MutingPatterns& patterns, ShownOrder order = ShownOrder::Search);

} // namespace tavrin
