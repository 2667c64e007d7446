#pragma once

#include "data/tables.h"
#include "search/settings.h"
#include "symbol/symbolchord.h"

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace tavrin {

// What the player chose for a search, as the window's controls show it and
// tavrin-find's options give it: the key, the chord picked in the list, the
// tones with their essential, melody and bass choices, and the filters. The
// guitar is chosen apart (GuitarChoice); `settings.instrument` is not read.
struct Choices {
    SearchSettings settings;
    std::optional<std::size_t> chord; // the chord picked, if any

    bool operator==(const Choices&) const = default;
};

// The choices before the player makes any: the first chord in C, when the
// table has one.
Choices firstChoices(const ChordTable& chords);

// The chord's skeleton replaces the tones and their essential choices,
// undoing any change made by hand.
Choices pickChord(Choices choices, std::size_t chord, const ChordTable& chords);

// A tone ticked by hand starts out essential; one unticked can be neither
// essential nor the melody or bass tone.
Choices tickTone(Choices choices, int tone, bool on);

// What a chord symbol sets: the key, its chord of the table (none when it
// is not one), the tones, the essential tones and the bass.
Choices pickSymbol(Choices choices, const ChordSymbol& symbol, const ChordTable& chords);

// Why a choice cannot be searched; the front end words it.
struct ToneNotSelected {
    enum class Role { Essential, Melody, Bass };
    Role role;
    int tone;
};

// tavrin-find's tone lists: `tones` replaces the selected tones, each of
// them essential; `essential` then says which are. An essential tone must
// be selected: the first that is not, in the order given, is the problem.
std::variant<Choices, ToneNotSelected>
chooseTones(Choices choices, const std::optional<std::vector<int>>& tones,
            const std::optional<std::vector<int>>& essential);

// A melody or bass tone that is not selected; nothing when both are.
std::optional<ToneNotSelected> unselectedTone(const SearchSettings& settings);

} // namespace tavrin
