/*
 * Parses the chord list and the muting-pattern files and loads them, with tunings.txt, into one
 * Tables value. loadTables reads chords.txt and muting.txt, both required, then adds each
 * muting-N.txt and the tunings.txt that exist; the first failing step ends the load with its
 * message and no tables. Each parser strips a byte order mark and refuses a NUL byte before
 * reading lines, and a wrong line's message adds a note when the line holds a carriage return.
 */
#include "data/tables.h"

#include "data/textfile.h"
#include "data/tunings.h"

#include <algorithm>

namespace tavrin {

// A linear search, so a name listed twice always finds its first entry.
std::optional<std::size_t> ChordTable::find(std::string_view name) const
{
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line))
        lines.push_back(line);
    return lines;
}

ChordTableResult parseChordTable(std::string_view text)
{
    text = withoutByteOrderMark(text);
    if (auto error = nulByteError(text, ChordsFileName))
        return {std::nullopt, std::move(*error)};
    ChordTable table;
    // Each entry takes two lines, so half the line count bounds the entries; lineCount counts
    // newlines plus one, so "Am\nOooO...\n" gives 3 lines and reserves 1 entry.
    const std::size_t entries = lineCount(text) / 2;
    table.names.reserve(entries);
    table.skeletons.reserve(entries);
    LineCursor cursor(text);
    std::string_view name;
    while (cursor.next(name)) {
        // Taken before the second next, which moves the number on to the skeleton's line; the
        // skeleton's line is then nameNumber + 1.
        const std::size_t nameNumber = cursor.number();
        std::string_view skeletonLine;
        // A name on the last line has no skeleton at all: a wrong skeleton too.
        const bool hasSkeleton = cursor.next(skeletonLine);
        // A skeleton must be exactly SkeletonLength (12) bytes; a carriage return inside a line
        // lengthens it, which is why the note below says which line holds one.
        if (!hasSkeleton || skeletonLine.size() != SkeletonLength) {
            std::string error = "Wrong chord skeleton at " + shownLine(name);
            // The name's line is checked first, so when both lines hold a carriage return only the
            // name's line is noted.
            if (name.find('\r') != std::string_view::npos)
                error += loneCrNote(ChordsFileName, nameNumber);
            else if (skeletonLine.find('\r') != std::string_view::npos)
                error += loneCrNote(ChordsFileName, nameNumber + 1);
            return {std::nullopt, std::move(error)};
        }
        Skeleton skeleton{};
        std::copy_n(skeletonLine.begin(), SkeletonLength, skeleton.begin());
        table.names.emplace_back(name);
        table.skeletons.push_back(skeleton);
    }
    return {std::move(table), {}};
}

MutingResult parseMutingPatterns(std::string_view text)
{
    text = withoutByteOrderMark(text);
    if (auto error = nulByteError(text, MutingFileName))
        return {std::nullopt, std::move(*error)};
    MutingPatterns patterns;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        // Each line must be MutingPatternLength (6) characters; unlike the N-string parser, this
        // message names neither the file nor the line.
        if (line.size() != MutingPatternLength) {
            std::string error = "Wrong muting pattern: " + shownLine(line);
            if (line.find('\r') != std::string_view::npos)
                error += loneCrNote(MutingFileName, cursor.number());
            return {std::nullopt, std::move(error)};
        }
        patterns.emplace_back(line);
    }
    return {std::move(patterns), {}};
}

// 6 maps to muting.txt; every other count gets muting-N.txt, so 4 gives "muting-4.txt".
std::string mutingFileName(int stringCount)
{
    if (stringCount == GuitarStringCount)
        return std::string(MutingFileName);
    return "muting-" + std::to_string(stringCount) + ".txt";
}

MutingResult parseMutingPatterns(std::string_view text, int stringCount)
{
    const std::string fileName = mutingFileName(stringCount);
    text = withoutByteOrderMark(text);
    if (auto error = nulByteError(text, fileName))
        return {std::nullopt, std::move(*error)};
    const auto length = static_cast<std::size_t>(stringCount);
    MutingPatterns patterns;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        if (line.size() != length) {
            std::string error = fileName + " line " + std::to_string(cursor.number()) +
                                ": Wrong muting pattern: " + shownLine(line) + " (" +
                                std::to_string(stringCount) + " characters a line)";
            if (line.find('\r') != std::string_view::npos)
                error += loneCrNote(fileName, cursor.number());
            return {std::nullopt, std::move(error)};
        }
        patterns.emplace_back(line);
    }
    return {std::move(patterns), {}};
}

bool hasStandardMuting(const Tables& tables, int stringCount)
{
    // The range test keeps the index within the bitset's MaxStringCount + 1 bits; the guitar's bit
    // is set by Tables' default.
    return stringCount >= 0 && stringCount <= MaxStringCount &&
           tables.mutingFiles[static_cast<std::size_t>(stringCount)];
}

namespace {

// Whether `path` names something to read: a symbolic link that leads
// nowhere is a mistake to report, not a missing file.
bool isThere(const std::filesystem::path& path)
{
    std::error_code statusError;
    // A dangling symbolic link has type symlink, not not_found, so it is read and readWholeFile
    // reports the broken link; any other failure to stat gives a type other than not_found, so the
    // read reports that error too.
    return std::filesystem::symlink_status(path, statusError).type() !=
           std::filesystem::file_type::not_found;
}

// Adds the patterns of each muting-N.txt in `dir`; a missing file adds none.
std::optional<std::string> loadOtherMutings(const std::filesystem::path& dir, Tables& tables)
{
    for (int count = MinStringCount; count <= MaxStringCount; ++count) {
        const std::filesystem::path path = dir / mutingFileName(count);
        // The guitar's count is skipped because muting.txt has already supplied its patterns.
        if (count == GuitarStringCount || !isThere(path))
            continue;
        const FileText text = readWholeFile(path);
        if (!text.text)
            return text.error;
        MutingResult muting = parseMutingPatterns(*text.text, count);
        if (!muting.patterns)
            return muting.error;
        // Patterns of every string count share one vector: muting.txt's first, then those of 4, 5,
        // 7 and 8 strings in that order.
        tables.muting.insert(tables.muting.end(), muting.patterns->begin(), muting.patterns->end());
        tables.mutingFiles.set(static_cast<std::size_t>(count));
    }
    return std::nullopt;
}

// Adds the tunings of `dir`'s tunings.txt; a missing file adds none.
std::optional<std::string> loadTunings(const std::filesystem::path& dir, TuningStore& tunings)
{
    const std::filesystem::path path = dir / TuningsFileName;
    if (!isThere(path))
        return std::nullopt;
    const FileText text = readWholeFile(path);
    if (!text.text)
        return text.error;
    // Sized once, so that a file of millions of tunings is never copied. Each
    // line of notes takes at least ShortestNotesLine bytes; the names have
    // the rest at most.
    const std::size_t count = lineCount(*text.text) / 2;
    // The min keeps the subtraction below from going under zero when count * ShortestNotesLine
    // exceeds the file's size.
    const std::size_t notesBytes = std::min(text.text->size(), count * ShortestNotesLine);
    tunings.reserve(count, text.text->size() - notesBytes);
    // Appends after the StandardTuning the store already holds, so tunings.txt's entries start at
    // the second position.
    return appendTunings(*text.text, tunings);
}

} // namespace

LoadResult loadTables(const std::filesystem::path& dir)
{
    std::error_code absoluteError;
    // When absolute() fails, the path is used as given, so messages then show it relative.
    std::filesystem::path base = std::filesystem::absolute(dir, absoluteError);
    if (absoluteError)
        base = dir;
    FileText chordsText = readWholeFile(base / ChordsFileName);
    if (!chordsText.text)
        return {std::nullopt, chordsText.error};
    ChordTableResult chords = parseChordTable(*chordsText.text);
    if (!chords.table)
        return {std::nullopt, chords.error};
    // Frees the chords text before muting.txt is read, so the two files' contents are never held
    // at once.
    chordsText = {};

    const FileText mutingText = readWholeFile(base / MutingFileName);
    if (!mutingText.text)
        return {std::nullopt, mutingText.error};
    MutingResult muting = parseMutingPatterns(*mutingText.text);
    if (!muting.patterns)
        return {std::nullopt, muting.error};
    // Built only after both required files have parsed; its defaults already hold StandardTuning
    // and the guitar's muting bit.
    Tables tables;
    tables.chords = std::move(*chords.table);
    tables.muting = std::move(*muting.patterns);
    if (auto error = loadOtherMutings(base, tables))
        return {std::nullopt, std::move(*error)};
    if (auto error = loadTunings(base, tables.tunings))
        return {std::nullopt, std::move(*error)};
    return {std::move(tables), {}};
}

// Linear over the patterns of every string count; a pattern can only equal one of its own length.
bool isAllowedPattern(const MutingPatterns& patterns, std::string_view pattern)
{
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
}

// Bit i is set for 'O' or 'o' at character i, and essentialTones sets it only for 'O', so the
// essential tones are always a subset of the chord's tones.
SkeletonTones chordTones(const Skeleton& skeleton)
{
    SkeletonTones tones;
    for (std::size_t i = 0; i < SkeletonLength; ++i)
        tones[i] = skeletonSelects(skeleton[i]);
    return tones;
}

SkeletonTones essentialTones(const Skeleton& skeleton)
{
    SkeletonTones tones;
    for (std::size_t i = 0; i < SkeletonLength; ++i)
        tones[i] = skeletonMakesEssential(skeleton[i]);
    return tones;
}

} // namespace tavrin
