#pragma once

#include "search/settings.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavrin {

// How a progression or a song is played, and so which voicings its chords
// choose from and what a choice costs.
enum class PlayingStyle { Strummed, VoiceLeading };

// The most an ease weight may be, in hundredths.
inline constexpr int MaxEaseWeight = 2000;

// The Strummed style's ease weight, in hundredths: of the weights that give
// the most shapes a chord book shows across a fixture of well-known songs
// (6 to 20), a round one that leaves room on both sides.
inline constexpr int StrummedEaseWeight = 1000;

// One row per style; tavrin-find and the window read the same rows.
struct PlayingStyleRow {
    PlayingStyle style;
    std::string_view name;   // as the window shows it
    std::string_view option; // --style's value
    // True: the chords' candidates are every voicing a strummed hand holds
    // (doubling on, any muting pattern, no interval filters, the four-fret
    // window, open strings in every window, any melody string, unisons as
    // the tuning suggests); false: those of the search options as given.
    bool ownCandidates;
    int easeWeight; // in hundredths
};

inline constexpr std::array<PlayingStyleRow, 2> PlayingStyles{{
    {PlayingStyle::Strummed, "Strummed", "strum", true, StrummedEaseWeight},
    {PlayingStyle::VoiceLeading, "Voice leading", "voice-leading", false, 0},
}};

const PlayingStyleRow& styleRow(PlayingStyle style);
// The style whose option is `option`; nullopt for no style's.
std::optional<PlayingStyle> styleOfOption(std::string_view option);

// A style as chosen, and the options the player gave explicitly, which win
// over the style's row. Every setting of the given search settings with its
// flag set is kept as given.
struct StyleChoice {
    PlayingStyle style = PlayingStyle::Strummed;
    std::optional<int> easeWeight{}; // hundredths; absent: the style's
    bool givenDoubling = false;
    bool givenMuting = false;
    bool givenWindow = false;
    bool givenFilters = false;
    bool givenOpenAnywhere = false;
    bool givenMelodyString = false;
    bool givenUnisons = false;
};

// What a progression or a song is searched and chosen with.
struct StyledSettings {
    SearchSettings settings; // the guitar and the candidates' options
    int easeWeight = 0;      // in hundredths
};

// `given` (the guitar, and the search options of the command line or the
// window) under `choice`.
StyledSettings styledSettings(const SearchSettings& given, const StyleChoice& choice);

} // namespace tavrin
