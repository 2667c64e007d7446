#pragma once

#include "data/instrument.h"
#include "data/tuningstore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

inline constexpr std::string_view TuningsFileName = "tunings.txt";
// Open strings lie between C1 and C6, where a guitar string can be tuned.
inline constexpr int LowestOpenNote = 24;
inline constexpr int HighestOpenNote = 84;
// Six two-letter notes and five spaces.
inline constexpr std::size_t ShortestNotesLine = 17;

// The MIDI note of a note in scientific pitch notation: a capital letter A-G,
// an optional '#' or 'b', and an octave 0-7 ("E2" = 40, "Eb4" = 63).
std::optional<int> parseNote(std::string_view text);

// Every name an open string can be given: a letter A-G alone or with '#'
// or 'b', as parseNote reads it, less its octave.
std::vector<std::string> openStringNames();

// Six notes separated by single spaces, string 6 first ("D2 A2 D3 G3 A3 D4"),
// each between C1 and C6. On failure `error` names the bad note or says why
// the line is not six notes. The tuning's name is left empty.
std::optional<Instrument> parseTuningNotes(std::string_view text, std::string& error);

struct TuningsResult {
    std::optional<TuningStore> tunings;
    std::string error;
};

// The entries of tunings.txt in file order: pairs of lines, a name and its
// notes. Standard tuning is not among them; Tables adds it first.
TuningsResult parseTunings(std::string_view text);

// Adds the entries of tunings.txt to `tunings`, which the caller may have
// sized for them; on an error adds none and gives the message.
std::optional<std::string> appendTunings(std::string_view text, TuningStore& tunings);

} // namespace tavrin
