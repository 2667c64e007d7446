#pragma once

#include "data/instrument.h"
#include "data/tuningstore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

inline constexpr std::string_view TuningsFileName = "tunings.txt";
// Open strings lie between B0 (a five-string bass) and C6, where a string
// can be tuned.
inline constexpr int LowestOpenNote = 23;
inline constexpr int HighestOpenNote = 84;
// Four two-letter notes and three spaces.
inline constexpr std::size_t ShortestNotesLine = 11;
// The word that starts a tuning's optional line about its instrument.
inline constexpr std::string_view InstrumentLineWord = "instrument";

// The MIDI note of a note in scientific pitch notation: a capital letter A-G,
// an optional '#' or 'b', and an octave 0-7 ("E2" = 40, "Eb4" = 63).
std::optional<int> parseNote(std::string_view text);

// Every name an open string can be given: a letter A-G alone or with '#'
// or 'b', as parseNote reads it, less its octave.
std::vector<std::string> openStringNames();

// MinStringCount to MaxStringCount notes separated by single spaces, the
// highest-numbered string first ("D2 A2 D3 G3 A3 D4", "G4 C4 E4 A4"), each
// between B0 and C6: a guitar's neck with that many strings. On failure
// `error` names the bad note or says why the line is not such notes. The
// tuning's name is left empty.
std::optional<Instrument> parseTuningNotes(std::string_view text, std::string& error);

// Reads "instrument KIND SCALE-MM FRETS" ("instrument ukulele 380 18") into
// `instrument`'s kind, scale length and neck. On failure `error` says what is
// wrong and `instrument` is unchanged.
bool parseInstrumentLine(std::string_view text, Instrument& instrument, std::string& error);

// The name of a kind as the instrument line writes it: "guitar", "ukulele".
std::string_view instrumentKindName(InstrumentKind kind);

struct TuningsResult {
    std::optional<TuningStore> tunings;
    std::string error;
};

// The entries of tunings.txt in file order: a name, its notes and, when the
// next line starts with "instrument ", its instrument. Standard tuning is not among them; Tables
// adds it first.
TuningsResult parseTunings(std::string_view text);

// Adds the entries of tunings.txt to `tunings`, which the caller may have
// sized for them; on an error adds none and gives the message.
std::optional<std::string> appendTunings(std::string_view text, TuningStore& tunings);

} // namespace tavrin
