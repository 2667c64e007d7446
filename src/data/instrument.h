#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace tavrin {

inline constexpr int StringCount = 6;
// Frets on the neck, counted from the nut.
inline constexpr int FretCount = 22;
inline constexpr int MaxCapo = 12;

// The guitar a search is for: six open strings as MIDI notes (E2 = 40) and a
// capo. Strings are numbered 1 (highest in standard tuning) to 6; frets in
// voicings are counted from the capo, so fret 0 is the string at the capo.
struct Instrument {
    std::string name = "Standard";
    // MIDI note of each open string, index string - 1: E4 B3 G3 D3 A2 E2.
    std::array<int, StringCount> openNotes{64, 59, 55, 50, 45, 40};
    // Each open string's name as the tuning writes it, without octave
    // ("E", "Eb", "F#"), index string - 1.
    std::array<std::string, StringCount> openNames{"E", "B", "G", "D", "A", "E"};
    int capo = 0; // 0 .. MaxCapo

    int openNote(int string) const { return openNotes[index(string)]; }
    const std::string& openName(int string) const { return openNames[index(string)]; }
    // The MIDI note string `string` sounds at `fret`, counted from the capo.
    int noteAt(int string, int fret) const { return openNote(string) + capo + fret; }
    // Semitones above the root `key` (0..11, C = 0) of that note.
    int toneAt(int key, int string, int fret) const
    {
        return ((noteAt(string, fret) - key) % 12 + 12) % 12;
    }
    // The highest fret a voicing can use, counted from the capo.
    int highestFret() const { return FretCount - capo; }
    bool isStandard() const;

    bool operator==(const Instrument&) const = default;

private:
    static std::size_t index(int string) { return static_cast<std::size_t>(string - 1); }
};

// Standard tuning, no capo.
inline const Instrument StandardTuning{};

inline bool Instrument::isStandard() const
{
    return openNotes == StandardTuning.openNotes && capo == 0;
}

} // namespace tavrin
