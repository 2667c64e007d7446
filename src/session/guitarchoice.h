#pragma once

#include "data/instrument.h"
#include "data/tables.h"
#include "search/settings.h"

#include <optional>
#include <variant>

namespace tavrin {

// The guitar searches are made on, as the Guitar menu and tavrin-find's
// --tuning, --capo and --unisons choose it.
struct GuitarChoice {
    Instrument instrument;       // the tuning, with the capo
    std::optional<bool> unisons; // absent: as the tuning suggests

    bool operator==(const GuitarChoice&) const = default;
};

// Whether, with doubling on, two strings may sound one pitch: the player's
// choice, else the tuning's (a re-entrant tuning allows them).
bool allowsUnisons(const GuitarChoice& guitar);

// Standard muting asked for on a string count that has no standard set.
struct NoStandardMuting {
    int strings;
};

// `settings` (the player's choices) on `guitar`: its instrument and unison
// choice and, when its string count has no standard muting set, any muting
// pattern. With `mutingAsked` (the player named standard muting) the
// missing set is the problem instead.
std::variant<SearchSettings, NoStandardMuting> settingsOnGuitar(SearchSettings settings,
                                                                const GuitarChoice& guitar,
                                                                const Tables& tables,
                                                                bool mutingAsked = false);

} // namespace tavrin
