#include "data/tables.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tavrin {

std::optional<std::size_t> ChordTable::find(std::string_view name) const
{
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

namespace {

// Walks the lines of a file's text one at a time, so that even a table of a
// million chords never needs a list of all its lines.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_rest(text), m_atEnd(text.empty()) {}

    // The next line, or false after the last one.
    bool next(std::string_view& line)
    {
        if (m_atEnd)
            return false;
        const std::size_t end = m_rest.find('\n');
        line = m_rest.substr(0, end);
        if (end == std::string_view::npos) {
            m_atEnd = true;
        } else {
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            m_rest.remove_prefix(end + 1);
            m_atEnd = m_rest.empty();
        }
        ++m_number;
        return true;
    }

    // 1-based number of the line `next` gave last.
    std::size_t number() const { return m_number; }

private:
    std::string_view m_rest;
    bool m_atEnd;
    std::size_t m_number = 0;
};

// Lines longer than this many characters are cut short in messages.
constexpr std::size_t ShownLineLimit = 100;

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t utf8SequenceLength(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

bool isUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

} // namespace

// A line of a data file as a message shows it: in UTF-8, read as Latin-1 when
// it is not UTF-8 (as the chord list shows names), control characters written
// out so that they neither vanish nor garble the terminal, and a very long line
// cut short with an ellipsis. Ordinary names come out unchanged.
std::string shownLine(std::string_view line)
{
    const bool utf8 = isUtf8(line);
    std::string shown;
    std::size_t characters = 0;
    while (!line.empty()) {
        if (characters == ShownLineLimit) {
            shown += "\u2026";
            break;
        }
        const std::size_t length = utf8 ? utf8SequenceLength(line) : 1;
        const auto byte = static_cast<unsigned char>(line.front());
        if (byte == '\r') {
            shown += "\\r";
        } else if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            static constexpr char hex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0xF];
        } else if (!utf8 && byte >= 0x80) {
            shown += static_cast<char>(0xC0 | (byte >> 6));
            shown += static_cast<char>(0x80 | (byte & 0x3F));
        } else {
            shown.append(line.substr(0, length));
        }
        line.remove_prefix(length);
        ++characters;
    }
    return shown;
}

namespace {

// A file written with CR alone as the line end reads as one enormous line;
// the message then says what the lines must end with.
std::string loneCrNote(std::string_view fileName, std::size_t lineNumber)
{
    std::string note(1, '\n');
    note.append(fileName).append(" line ").append(std::to_string(lineNumber));
    note.append(" holds a carriage return (CR) that does not end the line: lines must end with "
                "LF or CR LF");
    return note;
}

// NUL never belongs in these text files; it marks a binary or UTF-16 file.
std::optional<std::string> nulByteError(std::string_view text, std::string_view fileName)
{
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
        return std::nullopt;
    const auto line =
        1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    return std::string(fileName) + " line " + std::to_string(line) +
           " holds a NUL byte: the data files must be plain text (UTF-8 or Latin-1), not "
           "UTF-16 or binary";
}

std::size_t lineCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

} // namespace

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
    if (auto error = nulByteError(text, ChordsFileName))
        return {std::nullopt, std::move(*error)};
    ChordTable table;
    const std::size_t entries = lineCount(text) / 2;
    table.names.reserve(entries);
    table.skeletons.reserve(entries);
    LineCursor cursor(text);
    std::string_view name;
    while (cursor.next(name)) {
        const std::size_t nameNumber = cursor.number();
        std::string_view skeletonLine;
        // A name on the last line has no skeleton at all: a wrong skeleton too.
        const bool hasSkeleton = cursor.next(skeletonLine);
        if (!hasSkeleton || skeletonLine.size() != SkeletonLength) {
            std::string error = "Wrong chord skeleton at " + shownLine(name);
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
    if (auto error = nulByteError(text, MutingFileName))
        return {std::nullopt, std::move(*error)};
    MutingPatterns patterns;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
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

namespace {

struct FileText {
    std::optional<std::string> text;
    std::string error;
};

// Far beyond any real table (a million chords take some 30 MB); a bigger file
// is surely not a table, and reading it would only exhaust memory.
constexpr std::uintmax_t MaxDataFileSize = std::uintmax_t{256} << 20;

FileText readWholeFile(const std::filesystem::path& path)
{
    const auto fail = [&path](const std::string& reason) {
        return FileText{std::nullopt, "Cannot read data file " + path.string() + ": " + reason};
    };
    // Only a regular file can be read to its end: a FIFO would block and a
    // device such as /dev/zero never ends.
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(path, statusError);
    if (std::filesystem::is_directory(status))
        return fail(std::strerror(EISDIR));
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return fail("not a regular file");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        return fail(std::strerror(errno));
    const std::string tooLarge = "larger than " + std::to_string(MaxDataFileSize >> 20) + " MiB";
    std::string text;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size > MaxDataFileSize)
        return fail(tooLarge);
    if (!sizeError)
        text.reserve(
            static_cast<std::size_t>(size)); // no regrowth: memory stays at the file's size
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (text.size() + got > MaxDataFileSize) // the file grew while being read
            return fail(tooLarge);
        text.append(buffer, got);
    }
    if (std::ferror(file.get()))
        return fail(std::strerror(errno));
    return {std::move(text), {}};
}

} // namespace

LoadResult loadTables(const std::filesystem::path& dir)
{
    std::error_code absoluteError;
    std::filesystem::path base = std::filesystem::absolute(dir, absoluteError);
    if (absoluteError)
        base = dir;
    FileText chordsText = readWholeFile(base / ChordsFileName);
    if (!chordsText.text)
        return {std::nullopt, chordsText.error};
    ChordTableResult chords = parseChordTable(*chordsText.text);
    if (!chords.table)
        return {std::nullopt, chords.error};
    chordsText = {};

    const FileText mutingText = readWholeFile(base / MutingFileName);
    if (!mutingText.text)
        return {std::nullopt, mutingText.error};
    MutingResult muting = parseMutingPatterns(*mutingText.text);
    if (!muting.patterns)
        return {std::nullopt, muting.error};
    return {Tables{std::move(*chords.table), std::move(*muting.patterns)}, {}};
}

bool isAllowedPattern(const MutingPatterns& patterns, std::string_view pattern)
{
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
}

} // namespace tavrin
