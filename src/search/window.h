#pragma once

#include "search/notegrid.h"
#include "search/settings.h"
#include "search/voicing.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tavrin {

// One choice a string offers in a window, with what choosing it adds to the
// descent's bookkeeping, worked out once per window.
struct Candidate {
    int fret = Muted;
    int tone = Muted;
    unsigned toneBit = 0;
    // The candidate's pitch as a bit of the window's pitches; 0 when no other
    // string can sound that pitch in this window, so it never needs a check.
    std::uint64_t pitchBit = 0;
    // Bit o when a finger holds the string at fret windowStart + o; 0 when it
    // is muted or open.
    unsigned fingerBit = 0;
    // The offsets whose barre cannot cover this string because it sounds lower.
    unsigned barresBroken = 0;
    bool onTopFret = false;
};

// A string offers at most a mute, the open string and a wide window's frets.
inline constexpr int MaxCandidates = WideSpan + 3;

// The frets each string offers in one window, strings indexed from 1.
class Window {
public:
    Window(const SearchSettings& settings, const NoteGrid& grid)
        : m_settings(settings), m_grid(grid)
    {
    }

    void prepare(int start);

    int start() const { return m_start; }
    int topFret() const { return m_start + m_settings.windowSpan; }
    // The sounding choices of `string`, frets low to high (fret 0 first when
    // it is offered above the first window).
    int count(int string) const { return m_count[index(string)]; }
    const Candidate& at(int string, int i) const
    {
        return m_candidates[index(string)][static_cast<std::size_t>(i)];
    }
    // Bit i set when choice i of `string` sounds one of `tones`.
    unsigned choicesSounding(int string, unsigned tones) const
    {
        const auto& ofTone = m_choicesOfTone[index(string)];
        unsigned choices = 0;
        for (tones &= m_tones[index(string)]; tones != 0; tones &= tones - 1)
            choices |= ofTone[static_cast<std::size_t>(std::countr_zero(tones))];
        return choices;
    }
    // The tones strings 1..string can sound.
    unsigned reachBelow(int string) const { return m_reachBelow[index(string)]; }
    // The highest and lowest pitch of `tone` strings 1..string can sound; -1
    // and the largest int for none.
    int highestPitchBelow(int string, int tone) const
    {
        return m_highestPitchBelow[index(string)][index(tone)];
    }
    int lowestPitchBelow(int string, int tone) const
    {
        return m_lowestPitchBelow[index(string)][index(tone)];
    }
    // Whether one of strings 1..string can sound the top fret.
    bool topReachBelow(int string) const { return m_topReachBelow[index(string)]; }

private:
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }
    void addCandidate(int string, int fret);
    void assignPitchBits();

    const SearchSettings& m_settings;
    const NoteGrid& m_grid;
    int m_start = 0;
    std::array<std::array<Candidate, MaxCandidates - 1>, MaxStringCount + 1> m_candidates{};
    std::array<int, MaxStringCount + 1> m_count{};
    std::array<std::array<unsigned, 12>, MaxStringCount + 1> m_choicesOfTone{};
    std::array<unsigned, MaxStringCount + 1> m_tones{}; // the tones each string can sound
    std::array<unsigned, MaxStringCount + 1> m_reachBelow{};
    std::array<bool, MaxStringCount + 1> m_topReachBelow{};
    using PitchOfTone = std::array<int, 12>;
    std::array<PitchOfTone, MaxStringCount + 1> m_highestPitchBelow{};
    std::array<PitchOfTone, MaxStringCount + 1> m_lowestPitchBelow{};
};

} // namespace tavrin
