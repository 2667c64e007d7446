#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavrin {

// How many strings an instrument may have. Fixed-size tables the search
// keeps are this large, so a search allocates nothing per combination.
inline constexpr int MinStringCount = 4;
inline constexpr int MaxStringCount = 8;
// The strings of a guitar, the instrument a voicing has unless told otherwise.
inline constexpr int GuitarStringCount = 6;
// Frets on a guitar's neck, counted from the nut.
inline constexpr int FretCount = 22;
// The frets a neck may have; the search's and the board's tables have room
// for the most.
inline constexpr int MinNeckFrets = 12;
inline constexpr int MaxNeckFrets = 24;
inline constexpr int MaxCapo = 12;

// The family an instrument belongs to: how its strings sound.
enum class InstrumentKind { Guitar, Ukulele, Mandolin, Bass };

// The instrument a search is for: its open strings as MIDI notes (E2 = 40)
// and a capo. Strings are numbered 1 (highest in standard tuning) to
// stringCount(); frets in voicings are counted from the capo, so fret 0 is the
// string at the capo.
struct Instrument {
    std::string name = "Standard";
    // MIDI note of each open string, index string - 1: E4 B3 G3 D3 A2 E2.
    // Their number, MinStringCount to MaxStringCount, is the string count.
    std::vector<int> openNotes{64, 59, 55, 50, 45, 40};
    // Each open string's name as the tuning writes it, without octave
    // ("E", "Eb", "F#"), index string - 1; as many as openNotes.
    std::vector<std::string> openNames{"E", "B", "G", "D", "A", "E"};
    int capo = 0; // 0 .. MaxCapo
    InstrumentKind kind = InstrumentKind::Guitar;
    // Nut to bridge; the ease score measures spans on it.
    double scaleLengthMm = 648.0; // 25.5"
    // Frets on this instrument's neck, counted from the nut.
    int neckFrets = FretCount;

    int stringCount() const { return static_cast<int>(openNotes.size()); }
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
    int highestFret() const { return neckFrets - capo; }
    bool isStandard() const;
    // Some string k+1 is tuned higher than string k (a ukulele's G4 over C4):
    // then top, bottom, above and below speak of pitch, not of string numbers.
    bool isReEntrant() const;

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

inline bool Instrument::isReEntrant() const
{
    for (std::size_t at = 1; at < openNotes.size(); ++at)
        if (openNotes[at] > openNotes[at - 1])
            return true;
    return false;
}

} // namespace tavrin
