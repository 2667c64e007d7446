#include "data/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tavrin {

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

namespace {

// Lines longer than this many characters are cut short in messages.
constexpr std::size_t ShownLineLimit = 100;

// Tab is left alone: it is plain whitespace in a name or a message.
bool isControlCharacter(unsigned codePoint)
{
    return (codePoint < 0x20 && codePoint != '\t') || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Characters that show nothing or turn the text around them (a right-to-left
// override makes "gpj.exe" read "exe.jpg"): written out like the controls.
bool isInvisibleCharacter(unsigned codePoint)
{
    return codePoint == 0x061C || (codePoint >= 0x200B && codePoint <= 0x200F) ||
           (codePoint >= 0x2028 && codePoint <= 0x202E) ||
           (codePoint >= 0x2060 && codePoint <= 0x2069) || codePoint == 0xFEFF;
}

void appendHexEscape(std::string& shown, unsigned value)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += hex[(value >> 4) & 0xF];
    shown += hex[value & 0xF];
}

void appendCodePointEscape(std::string& shown, unsigned codePoint)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    shown += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        shown += hex[(codePoint >> shift) & 0xF];
}

// A character written out when it would act on the terminal or hide:
// true when `shown` got its escape.
bool appendEscaped(std::string& shown, unsigned codePoint)
{
    if (codePoint == '\r')
        shown += "\\r";
    else if (isControlCharacter(codePoint))
        appendHexEscape(shown, codePoint);
    else if (isInvisibleCharacter(codePoint))
        appendCodePointEscape(shown, codePoint);
    else
        return false;
    return true;
}

// The code point of the well-formed sequence of `length` bytes at the start of `text`.
unsigned decodedCodePoint(std::string_view text, std::size_t length)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (length == 1)
        return byte(0);
    unsigned codePoint = byte(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    return codePoint;
}

// Walks `text` one character at a time, as UTF-8 when it is UTF-8 and as
// Latin-1 otherwise, giving each character's code point and its bytes.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit)
{
    const bool utf8 = isUtf8(text);
    while (!text.empty()) {
        const std::size_t length = utf8 ? utf8SequenceLength(text) : 1;
        const unsigned codePoint = decodedCodePoint(text, length);
        if (!visit(codePoint, text.substr(0, length)))
            return;
        text.remove_prefix(length);
    }
}

void appendLatin1(std::string& out, unsigned codePoint)
{
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

} // namespace

// A line of a data file as a message shows it: in UTF-8, read as Latin-1 when
// it is not UTF-8 (as the chord list shows names), control characters written
// out so that they neither vanish nor garble the terminal, and a very long line
// cut short with an ellipsis. Ordinary names come out unchanged.
std::string shownLine(std::string_view line)
{
    std::string shown;
    std::size_t characters = 0;
    forEachCharacter(line, [&](unsigned codePoint, std::string_view bytes) {
        if (characters++ == ShownLineLimit) {
            shown += "\u2026";
            return false;
        }
        if (appendEscaped(shown, codePoint))
            return true;
        if (bytes.size() == 1 && codePoint >= 0x80)
            appendLatin1(shown, codePoint);
        else
            shown.append(bytes);
        return true;
    });
    return shown;
}

std::string shownFileName(std::string_view name)
{
    std::string shown;
    for (std::size_t characters = 0; !name.empty(); ++characters) {
        if (characters == ShownLineLimit) {
            shown += "\u2026";
            break;
        }
        const std::size_t length = utf8SequenceLength(name);
        if (length == 0)
            appendHexEscape(shown, static_cast<unsigned char>(name.front()));
        else if (!appendEscaped(shown, decodedCodePoint(name, length)))
            shown.append(name.substr(0, length));
        name.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return shown;
}

std::string withControlsEscaped(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    forEachCharacter(text, [&](unsigned codePoint, std::string_view bytes) {
        if (!appendEscaped(shown, codePoint))
            shown.append(bytes);
        return true;
    });
    return shown;
}

std::string asUtf8(std::string_view text)
{
    if (isUtf8(text))
        return std::string(text);
    std::string converted;
    converted.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            converted += c;
        else
            appendLatin1(converted, byte);
    }
    return converted;
}

std::string asLatin1(std::string_view text)
{
    std::string latin1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte == 0xC2 || byte == 0xC3) && at + 1 < text.size())
            latin1 += static_cast<char>(((byte & 0x03) << 6) |
                                        (static_cast<unsigned char>(text[++at]) & 0x3F));
        else
            latin1 += text[at];
    }
    return latin1;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    if (text.starts_with(Mark))
        text.remove_prefix(Mark.size());
    return text;
}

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

// The directory as the user gave it may be anything, even a terminal escape
// or a huge text; the file's own name is always shown whole.
std::string shownPath(const std::filesystem::path& path)
{
    const std::string folder = path.parent_path().string();
    const std::string name = shownFileName(path.filename().string());
    if (folder.empty())
        return name;
    std::string shown = shownFileName(folder);
    if (!shown.ends_with('/'))
        shown += '/';
    return shown + name;
}

// Far beyond any real table (a million chords take some 30 MB); a bigger file
// is surely not a table, and reading it would only exhaust memory.
constexpr std::uintmax_t MaxDataFileSize = std::uintmax_t{256} << 20;

FileText readWholeFile(const std::filesystem::path& path, std::string_view kind)
{
    const auto fail = [&path, kind](const std::string& reason) {
        return FileText{std::nullopt,
                        "Cannot read " + std::string(kind) + " " + shownPath(path) + ": " + reason};
    };
    // Only a regular file can be read to its end: a FIFO would block and a
    // device such as /dev/zero never ends.
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(path, statusError);
    if (!std::filesystem::exists(status) &&
        std::filesystem::is_symlink(std::filesystem::symlink_status(path, statusError)))
        return fail("it is a symbolic link to " +
                    shownLine(std::filesystem::read_symlink(path, statusError).string()) +
                    ", which does not exist");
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

} // namespace tavrin
