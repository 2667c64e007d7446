#pragma once

#include "data/instrument.h"
#include "data/tuningstore.h"

#include <array>
#include <bitset>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

inline constexpr std::string_view ChordsFileName = "chords.txt";
inline constexpr std::string_view MutingFileName = "muting.txt";
inline constexpr std::size_t SkeletonLength = 12;
// muting.txt lists the patterns of a guitar's strings.
inline constexpr std::size_t MutingPatternLength = GuitarStringCount;

// Character i of a skeleton tells about the tone i semitones above the root:
// 'O' in the chord and essential, 'o' in the chord and optional, anything
// else not in the chord.
using Skeleton = std::array<char, SkeletonLength>;

inline bool skeletonSelects(char c) { return c == 'O' || c == 'o'; }
inline bool skeletonMakesEssential(char c) { return c == 'O'; }

// A chord's tones (bit i: i semitones above the root), and its essential ones.
using SkeletonTones = std::bitset<SkeletonLength>;
SkeletonTones chordTones(const Skeleton& skeleton);
SkeletonTones essentialTones(const Skeleton& skeleton);

// The chord list: names in file order, each with its skeleton. Names are the
// bytes of the file, unchanged.
struct ChordTable {
    std::vector<std::string> names;
    std::vector<Skeleton> skeletons; // one for each name, in the same order

    std::size_t size() const { return names.size(); }
    // Position of the first chord named exactly `name`.
    std::optional<std::size_t> find(std::string_view name) const;
};

// A character a string from the highest-numbered to string 1: 'o' sounding,
// '.' muted. A table may hold the patterns of several string counts; a
// search reads those as long as its instrument has strings.
using MutingPatterns = std::vector<std::string>;

// muting.txt holds a guitar's patterns; those of other string counts come
// from muting-N.txt beside it ("muting-4.txt").
std::string mutingFileName(int stringCount);

struct Tables {
    ChordTable chords;
    // muting.txt's patterns, then those of each muting-N.txt there is.
    MutingPatterns muting;
    // Bit N: the string count N has its patterns file.
    std::bitset<MaxStringCount + 1> mutingFiles{1u << GuitarStringCount};
    // Standard tuning first, then the entries of tunings.txt in file order.
    TuningStore tunings{StandardTuning};
};

// Either the tables, or the message that tells the user what is wrong.
struct LoadResult {
    std::optional<Tables> tables;
    std::string error;
};

struct ChordTableResult {
    std::optional<ChordTable> table;
    std::string error;
};

struct MutingResult {
    std::optional<MutingPatterns> patterns;
    std::string error;
};

// Splits file contents into lines: a line ends at LF, a CR right before the
// LF is not part of it, and a last line without terminator still counts.
std::vector<std::string_view> splitLines(std::string_view text);

ChordTableResult parseChordTable(std::string_view text);
MutingResult parseMutingPatterns(std::string_view text);
// The patterns of muting-N.txt, each `stringCount` characters; a wrong line's
// message names the file and the line.
MutingResult parseMutingPatterns(std::string_view text, int stringCount);

// Reads chords.txt and muting.txt from `dir`, and tunings.txt and the
// muting-N.txt files when they are there.
LoadResult loadTables(const std::filesystem::path& dir);

// Whether an instrument of `stringCount` strings has a standard set of
// muting patterns; without one, only Any pattern can be searched.
bool hasStandardMuting(const Tables& tables, int stringCount);

// Whether `pattern` is one of `patterns`, compared exactly.
bool isAllowedPattern(const MutingPatterns& patterns, std::string_view pattern);

} // namespace tavrin
