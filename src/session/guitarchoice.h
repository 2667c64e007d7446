#pragma once

#include "data/instrument.h"
#include "data/tables.h"
#include "search/settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace tavrin {

// The guitar searches are made on and voicings drawn for, as the Guitar menu
// and tavrin-find's --tuning, --capo, --unisons and --left-handed choose it.
struct GuitarChoice {
    Instrument instrument;       // the tuning, with the capo
    std::optional<bool> unisons; // absent: as the tuning suggests
    bool leftHanded = false;     // drawn mirrored; searches do not read it

    bool operator==(const GuitarChoice&) const = default;
};

// The guitar as it is remembered between runs: the tuning by name.
struct RememberedGuitar {
    std::string tuning;
    int capo = 0;
    std::optional<bool> unisons; // absent: as the tuning suggests
    bool leftHanded = false;

    bool operator==(const RememberedGuitar&) const = default;
};

// The remembered guitar on `tunings`, with where its tuning is in them. The
// unison choice belongs to the tuning it was made for: a tuning no longer
// there gives the first (Standard) with its own.
struct ResolvedGuitar {
    GuitarChoice guitar;
    std::size_t tuningIndex = 0;
};
ResolvedGuitar resolveGuitar(const RememberedGuitar& remembered, const TuningStore& tunings);

// What to remember of `guitar`: the unison choice in effect, made explicit.
RememberedGuitar rememberedOf(const GuitarChoice& guitar);

// Another tuning keeps the capo and the hand; unisons go back to the
// tuning's own choice.
GuitarChoice withTuning(GuitarChoice guitar, const Instrument& tuning);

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
