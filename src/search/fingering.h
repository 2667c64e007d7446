#pragma once

#include "search/voicing.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavrin {

inline constexpr int OpenFinger = 0;
inline constexpr int MutedFinger = -1;
// Each barre holds two strings at least.
inline constexpr int MaxBarres = MaxStringCount / 2;

// One finger laid flat across strings `fromString` (the thicker, higher
// number) to `toString` at one fret.
struct Barre {
    int finger = 0;
    int fret = 0;
    int fromString = 0;
    int toString = 0;

    bool operator==(const Barre&) const = default;
};

// How a voicing is held: per string (index string - 1) MutedFinger, OpenFinger
// or a finger 1 (index) to 4 (little), and the barres among them.
struct Fingering {
    static constexpr std::array<std::int8_t, MaxStringCount> allMuted()
    {
        std::array<std::int8_t, MaxStringCount> fingers{};
        fingers.fill(MutedFinger);
        return fingers;
    }

    // Past the voicing's strings every finger is MutedFinger.
    std::array<std::int8_t, MaxStringCount> fingers = allMuted();
    int stringCount = GuitarStringCount;
    std::array<Barre, MaxBarres> barres{};
    int barreCount = 0;

    int at(int string) const { return fingers[static_cast<std::size_t>(string - 1)]; }
    // Distinct fingers pressing strings.
    int fingerCount() const;

    bool operator==(const Fingering&) const = default;
};

// The fingering a chord book would print: barres only where four fingers are
// otherwise not enough (or four strings share one fret), fingers rising with
// the fret, the thicker string first on one fret. Every voicing that needs at
// most four fingers by the search's count gets at most four.
Fingering fingerVoicing(const Voicing& voicing);

// The strings from the highest number to 1, "x" muted, "0" open, else the finger, separated by
// single spaces: "x 3 2 0 1 0".
std::string fingeringText(const Fingering& fingering);

} // namespace tavrin
