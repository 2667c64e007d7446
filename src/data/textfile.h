#pragma once

// What the data-file parsers share: walking lines, showing a line in a
// message, and reading a whole file with a size limit.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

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

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t utf8SequenceLength(std::string_view text);
bool isUtf8(std::string_view text);

// `text` in UTF-8: unchanged when it is UTF-8, read as Latin-1 otherwise.
std::string asUtf8(std::string_view text);
// UTF-8 text whose characters all come from Latin-1, back in Latin-1.
std::string asLatin1(std::string_view text);

// `text` after a UTF-8 byte-order mark at its start, which some editors write.
std::string_view withoutByteOrderMark(std::string_view text);

// A name from a data file as a listing prints it: the bytes unchanged, but
// control characters written out (`\r`, `\x1B`) so that none reaches the
// terminal.
std::string withControlsEscaped(std::string_view text);

// A line of a data file as a message shows it: in UTF-8, read as Latin-1 when
// it is not UTF-8, control characters written out, a very long line cut short.
std::string shownLine(std::string_view line);

// The note a message gets when line `lineNumber` holds a lone CR.
std::string loneCrNote(std::string_view fileName, std::size_t lineNumber);

// The message for a NUL byte in `text`, if it holds one.
std::optional<std::string> nulByteError(std::string_view text, std::string_view fileName);

std::size_t lineCount(std::string_view text);

// A file's name as a message shows it: UTF-8 kept, any other byte written
// as `\xFF`, control and invisible characters written out, cut at 100
// characters.
std::string shownFileName(std::string_view name);

// A file's path as a message shows it: its directory and its name each as
// shownFileName shows them.
std::string shownPath(const std::filesystem::path& path);

struct FileText {
    std::optional<std::string> text;
    std::string error;
};

// The whole of a regular file no larger than MaxDataFileSize, or the message
// that names the path, what the file is (`kind`: "data file", "song") and
// the reason.
FileText readWholeFile(const std::filesystem::path& path, std::string_view kind = "data file");

} // namespace tavrin
