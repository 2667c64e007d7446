#pragma once

#include <array>
#include <bitset>
#include <string_view>

#include "data/instrument.h"

namespace tavrin {

inline constexpr int ToneCountPerOctave = 12;
inline constexpr int AnyTone = -1;   // melody or bass tone: any
inline constexpr int AnyString = 0;  // melody string: any
inline constexpr int NormalSpan = 3; // "Normal (max 4)": frets j .. j+3
inline constexpr int WideSpan = 4;   // "Wide (max 5)": frets j .. j+4

inline constexpr std::array<std::string_view, 12> KeyNames{
    "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab", "A", "A#/Bb", "B"};

inline constexpr std::array<std::string_view, 12> ToneCaptions{
    "Root",   "b9", "9",      "minor 3rd/#9", "major 3rd", "11/sus 4",
    "#11/b5", "5",  "#5/b13", "6/13",         "7",         "maj 7"};

// Tone numbers (semitones above the root) the interval filters look at.
enum Tone : int {
    RootTone = 0,
    MinorThirdTone = 3,
    MajorThirdTone = 4,
    ThirteenthTone = 9,
    SeventhTone = 10,
    MajorSeventhTone = 11,
};

// Everything a search reads from the window. The defaults are the window's
// state at start-up, before a chord sets the tones.
struct SearchSettings {
    int key = 0;                   // 0..11, C = 0
    std::bitset<12> toneSelected;  // the tones ticked
    std::bitset<12> toneEssential; // those of them that must sound
    int melodyTone = AnyTone;      // 0..11 or AnyTone
    int bassTone = AnyTone;        // 0..11 or AnyTone
    int melodyString = AnyString;  // 1..4 or AnyString
    int windowSpan = NormalSpan;   // NormalSpan or WideSpan
    bool doublingOff = true;
    bool standardMuting = true;
    bool noMinorSecondOnTop = true;
    bool noRootAboveMajorSeventh = true;
    bool noMajorThirdAboveSharpNinth = true;
    bool noSeventhAboveThirteenth = true;
    Instrument instrument; // tuning and capo
    // Every window after the first also offers each string open, when its
    // open note is a selected tone.
    bool openAnywhere = false;
    // With doubling on, two strings may sound the same pitch.
    bool allowUnisons = false;
    // The bass tone is the one a slash symbol wrote (G/F#): the interval
    // filters do not hold the bass string against the tones above it.
    bool slashBass = false;

    bool operator==(const SearchSettings&) const = default;
};

} // namespace tavrin
