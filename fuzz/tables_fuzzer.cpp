// The table loader fed arbitrary bytes as chords.txt, muting.txt and
// tunings.txt: it either loads exactly the lines of the text or gives one
// short, readable message, and reading through files gives the same as
// parsing the text.

#include "data/tables.h"
#include "data/textfile.h"
#include "data/tunings.h"
#include "fuzzcheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tavrin::fuzz {
namespace {

namespace fs = std::filesystem;

// The longest message: the prefix, two shown texts (a tuning's name and its
// notes) of a hundred characters of four bytes each with their ellipses, and
// the note about a lone CR.
constexpr std::size_t MessageLimit = 1200;

// Shared by the three table checks whenever a parse fails.
void requireReadableMessage(const std::string& error, std::string_view text)
{
    require(!error.empty(), "a failed load says why");
    require(error.size() <= MessageLimit, "the message stays short", error);
    require(isWellFormedUtf8(error), "the message is UTF-8", error);
    // Newline and tab are the only control bytes allowed, so a CR from the text never appears raw
    // in a message.
    for (const char c : error)
        require(static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t',
                "the message holds no control character", error);
    // A NUL anywhere in the input, at any position, must be named in the message.
    if (text.find('\0') != std::string_view::npos)
        require(error.find("holds a NUL byte") != std::string::npos, "a NUL byte is named", error);
}

void checkChords(std::string_view text)
{
    const ChordTableResult result = parseChordTable(text);
    // Exactly one of table and message is set.
    require(result.table.has_value() != !result.error.empty(), "a table or a message");
    if (!result.table) {
        requireReadableMessage(result.error, text);
        require(result.error.starts_with("Wrong chord skeleton at ") ||
                    result.error.starts_with("chords.txt line "),
                "the chord table's message", result.error);
        return;
    }
    // The loaded table is compared with the text's own lines, after any leading byte order mark is
    // dropped.
    const std::vector<std::string_view> lines = splitLines(withoutByteOrderMark(text));
    const ChordTable& table = *result.table;
    require(table.names.size() == table.skeletons.size(), "a skeleton for every name");
    // Each chord takes a name line and a skeleton line, so n chords use exactly 2n lines; for
    // example three chords, six lines, with no line skipped or left over.
    require(lines.size() == 2 * table.size(), "every line is read");
    for (std::size_t i = 0; i < table.size(); ++i) {
        require(table.names[i] == lines[2 * i], "names keep the file's bytes");
        // A skeleton holds exactly SkeletonLength characters and no terminator, so it is viewed at
        // that length to compare with its line.
        require(std::string_view(table.skeletons[i].data(), SkeletonLength) == lines[2 * i + 1],
                "skeletons keep the file's bytes");
    }
}

void checkMuting(std::string_view text)
{
    const MutingResult result = parseMutingPatterns(text);
    require(result.patterns.has_value() != !result.error.empty(), "patterns or a message");
    if (!result.patterns) {
        requireReadableMessage(result.error, text);
        require(result.error.starts_with("Wrong muting pattern: ") ||
                    result.error.starts_with("muting.txt line "),
                "the muting table's message", result.error);
        return;
    }
    const std::vector<std::string_view> lines = splitLines(withoutByteOrderMark(text));
    // One pattern for each line, in the file's order.
    require(lines.size() == result.patterns->size(), "every line is a pattern");
    for (std::size_t i = 0; i < lines.size(); ++i)
        require((*result.patterns)[i] == lines[i], "patterns keep the file's bytes");
}

void checkTunings(std::string_view text)
{
    const TuningsResult result = parseTunings(text);
    require(result.tunings.has_value() != !result.error.empty(), "tunings or a message");
    if (!result.tunings) {
        requireReadableMessage(result.error, text);
        require(result.error.starts_with("tunings.txt line "), "the tunings file's message",
                result.error);
        return;
    }
    const std::vector<std::string_view> lines = splitLines(withoutByteOrderMark(text));
    // Each tuning is a name, its notes and perhaps an instrument line.
    const auto isInstrumentLine = [](std::string_view line) {
        return line == "instrument" || line.starts_with("instrument ");
    };
    // The index into the lines as tunings are matched: two for each tuning, plus one more when the
    // following line is an instrument line.
    std::size_t at = 0;
    for (const Instrument& tuning : *result.tunings) {
        // Both the name line and the notes line must exist before they are read.
        require(at + 1 < lines.size(), "every tuning has its lines");
        require(tuning.name == lines[at], "names keep the file's bytes");
        const std::string_view notesLine = lines[at + 1];
        at += 2;
        // The instrument line is optional and only skipped; it is not compared with anything.
        if (at < lines.size() && isInstrumentLine(lines[at]))
            ++at;
        require(tuning.stringCount() >= MinStringCount && tuning.stringCount() <= MaxStringCount,
                "four to eight strings");
        std::string written;
        // The notes are rebuilt from the highest-numbered string down to string 1; a note of 40
        // named E gives 40 / 12 - 1 = 2, written E2.
        for (int s = tuning.stringCount(); s >= 1; --s) {
            const int note = tuning.openNote(s);
            require(note >= LowestOpenNote && note <= HighestOpenNote, "open strings in range");
            written += (s == tuning.stringCount() ? "" : " ") + tuning.openName(s);
            // Cb and B# lie in the octave next to their letter's.
            const int octave = note / 12 - 1 + (tuning.openName(s) == "Cb" ? 1 : 0) -
                               (tuning.openName(s) == "B#" ? 1 : 0);
            written += std::to_string(octave);
        }
        // The rebuilt text must equal the line byte for byte, so on success the notes line holds
        // only single spaces between notes.
        require(written == notesLine, "the notes are the line's notes", written);
        std::string error;
        // The notes line parsed alone must give the same notes and names; error holds the parser's
        // message when it fails.
        const std::optional<Instrument> alone = parseTuningNotes(notesLine, error);
        require(alone && alone->openNotes == tuning.openNotes &&
                    alone->openNames == tuning.openNames,
                "a line of notes reads the same alone", error);
    }
    // After the last tuning, no line may remain.
    require(at == lines.size(), "every line is read");
}

// A directory of this process for the files, removed at exit.
const fs::path& scratchDir()
{
    // The initializer runs once; later calls, the exit handler's included, return the path already
    // built.
    static const fs::path dir = [] {
        std::string name = (fs::temp_directory_path() / "tavrin-tables-fuzzer-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in name's own buffer and creates the directory;
        // with no directory nothing can be written, so the run aborts.
        if (!mkdtemp(name.data()))
            std::abort();
        std::atexit([] { fs::remove_all(scratchDir()); });
        return fs::path(name);
    }();
    return dir;
}

void writeFile(const fs::path& path, std::string_view text)
{
    // Binary mode and truncation write the bytes unchanged over any earlier content, so CR and NUL
    // reach the loader as they are; the temporary stream closes at the end of the statement,
    // before anything reads the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Through the files, the text as either table beside a good other table.
void checkThroughFiles(std::string_view text)
{
    // In each of three rounds the text fills one file and the others hold good tables; tunings.txt
    // exists only in the third round.
    const fs::path& dir = scratchDir();
    writeFile(dir / "chords.txt", text);
    writeFile(dir / "muting.txt", "oooooo\n");
    const LoadResult asChords = loadTables(dir);
    const ChordTableResult parsedChords = parseChordTable(text);
    // The messages are compared as strings, so the loader must pass on the chord parser's message
    // unchanged.
    require(asChords.error == parsedChords.error, "loading reads the chord file whole",
            asChords.error);
    if (asChords.tables)
        require(asChords.tables->chords.names == parsedChords.table->names, "same chords");

    // A good one-chord table replaces the fuzzed chords, so only the muting file can fail to load.
    writeFile(dir / "chords.txt", "maj\nO---O--O----\n");
    writeFile(dir / "muting.txt", text);
    const LoadResult asMuting = loadTables(dir);
    const MutingResult parsedMuting = parseMutingPatterns(text);
    require(asMuting.error == parsedMuting.error, "loading reads the muting file whole",
            asMuting.error);
    if (asMuting.tables)
        require(asMuting.tables->muting == *parsedMuting.patterns, "same patterns");

    // The muting file goes back to its single good pattern while the chord file keeps the good
    // table.
    writeFile(dir / "muting.txt", "oooooo\n");
    writeFile(dir / "tunings.txt", text);
    const LoadResult asTunings = loadTables(dir);
    const TuningsResult parsedTunings = parseTunings(text);
    require(asTunings.error == parsedTunings.error, "loading reads the tunings file whole",
            asTunings.error);
    if (asTunings.tables) {
        const TuningStore& tunings = asTunings.tables->tunings;
        const TuningStore& parsed = *parsedTunings.tunings;
        // The loaded store puts StandardTuning first and then the file's tunings in order; a file
        // of two tunings loads three.
        require(tunings.size() == parsed.size() + 1 && tunings[0] == StandardTuning,
                "Standard comes first");
        for (std::size_t i = 0; i < parsed.size(); ++i)
            require(tunings[i + 1] == parsed[i], "then the file's tunings");
    }
    // Removing the file keeps the next input's first two rounds free of it.
    std::filesystem::remove(dir / "tunings.txt");
}

} // namespace
} // namespace tavrin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tavrin::fuzz::checkChords(text);
    tavrin::fuzz::checkMuting(text);
    tavrin::fuzz::checkTunings(text);
    // Runs after the three parse checks, since it relies on the files of scratchDir.
    tavrin::fuzz::checkThroughFiles(text);
    return 0;
}
