#include "song/songreader.h"

#include "data/textfile.h"
#include "song/songdefine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <utility>

namespace tavrin {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string quotedText(std::string_view text) { return "'" + shownLine(text) + "'"; }

// A line as the song means it: physical lines ending in "\" joined to the
// next, the backslash dropped.
struct LogicalLine {
    // Where each physical line's text starts: in `text`, and in the file.
    struct Piece {
        std::size_t inText = 0;
        std::size_t inFile = 0;
    };

    std::string text;
    std::size_t number = 0; // of its first physical line
    std::size_t end = 0;    // the byte after its last physical line and line ending
    std::vector<Piece> pieces;

    // Where `part`, a view into `text`, lies in the file, when it lies
    // within one physical line.
    std::optional<TextSpan> fileSpan(std::string_view part) const
    {
        const auto first = static_cast<std::size_t>(part.data() - text.data());
        const auto last = first + part.size();
        for (std::size_t p = pieces.size(); p-- > 0;)
            if (pieces[p].inText <= first) {
                const std::size_t pieceEnd =
                    p + 1 < pieces.size() ? pieces[p + 1].inText : text.size();
                if (last > pieceEnd)
                    return std::nullopt;
                return TextSpan{pieces[p].inFile + first - pieces[p].inText,
                                pieces[p].inFile + last - pieces[p].inText};
            }
        return std::nullopt;
    }
};

// One physical line: LF, CR LF and a lone CR (old Mac files) each end one.
struct PhysicalLine {
    std::string_view text; // without its ending
    std::size_t next = 0;  // the byte after its ending
};

PhysicalLine physicalLine(std::string_view text, std::size_t at)
{
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    std::size_t next = end;
    if (next < text.size())
        next += text.substr(next).starts_with("\r\n") ? std::size_t{2} : std::size_t{1};
    return {text.substr(at, end - at), next};
}

std::vector<LogicalLine> logicalLines(std::string_view text, std::size_t start)
{
    std::vector<LogicalLine> lines;
    bool joining = false;
    std::size_t number = 0;
    for (std::size_t at = start; at < text.size();) {
        const auto [physical, next] = physicalLine(text, at);
        std::string_view line = physical;
        ++number;
        if (!joining)
            lines.push_back({{}, number, 0, {}});
        joining = line.ends_with('\\');
        if (joining)
            line.remove_suffix(1);
        lines.back().pieces.push_back({lines.back().text.size(), at});
        lines.back().text += line;
        lines.back().end = next;
        at = next;
    }
    return lines;
}

struct Directive {
    std::string name; // lower case
    std::string_view value;
};

// "{title: Hello}" or "{title Hello}"; `line` starts with "{" and holds "}".
Directive directiveOf(std::string_view line)
{
    const std::string_view inside = line.substr(1, line.find('}') - 1);
    const std::size_t nameEnd = inside.find_first_of(": \t");
    Directive directive{lowered(trimmed(inside.substr(0, nameEnd))), {}};
    if (nameEnd != std::string_view::npos)
        directive.value = trimmed(inside.substr(nameEnd + 1));
    return directive;
}

// Sections whose lines are not lyrics, so brackets in them are not chords:
// the kind a start directive opens, or empty.
std::string verbatimSection(const std::string& name)
{
    if (name == "sot")
        return "tab";
    if (name == "sog")
        return "grid";
    static constexpr auto kinds =
        std::to_array<std::string_view>({"tab", "grid", "abc", "ly", "svg", "textblock"});
    for (const std::string_view kind : kinds)
        if (name == "start_of_" + std::string(kind))
            return std::string(kind);
    return {};
}

bool endsSection(const std::string& name, const std::string& kind)
{
    return name == "end_of_" + kind || (kind == "tab" && name == "eot") ||
           (kind == "grid" && name == "eog");
}

bool startsSection(const std::string& name)
{
    static constexpr auto shortNames =
        std::to_array<std::string_view>({"soc", "sov", "sob", "sot", "sog"});
    return name.starts_with("start_of_") ||
           std::find(shortNames.begin(), shortNames.end(), name) != shortNames.end();
}

// A bar line or repeat sign written as a chord: "|", "||:", ":|".
bool isBarMark(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("|:. \t") == std::string_view::npos;
}

// What a bracket's text is when it is not a chord to play.
bool isNotAChord(std::string_view inside)
{
    const std::string_view text = trimmed(inside);
    // "[| A / / D |]" is a bar of a grid written inline.
    return text.empty() || text.starts_with('*') || text.starts_with('|') ||
           lowered(text) == "n.c." || isBarMark(text);
}

// The first line's ending, which added lines repeat; LF when there is none.
std::string lineEndingOf(std::string_view text)
{
    const PhysicalLine first = physicalLine(text, 0);
    const std::string_view ending = text.substr(first.text.size(), first.next - first.text.size());
    return ending.empty() ? "\n" : std::string(ending);
}

struct DefineText {
    std::string_view value;
    std::size_t line = 0;
};

class SongReader {
public:
    SongReader(std::string_view fileName, const Instrument& instrument)
        : m_fileName(fileName), m_instrument(instrument)
    {
    }

    SongRead read(std::string_view text)
    {
        const std::string_view body = withoutByteOrderMark(text);
        const std::size_t start = text.size() - body.size();
        m_song.defineOffset = start;
        m_song.defineSelector = defineSelector(m_instrument);
        m_song.latin1 = !isUtf8(body);
        if (m_song.latin1)
            m_song.warnings.push_back(std::string(m_fileName) +
                                      ": not UTF-8; read as Latin-1 (ISO 8859-1)");
        m_song.lineEnding = lineEndingOf(body);
        m_lines = logicalLines(text, start);
        for (const LogicalLine& line : m_lines)
            if (!readLine(line))
                return failed();
        pinDefinedChords();
        if (m_song.chords.empty()) {
            m_error =
                place(m_lines.empty() ? 1 : m_lines.back().number) + "the song has no chord in [ ]";
            return failed();
        }
        return {std::move(m_song), {}};
    }

private:
    std::string place(std::size_t line) const
    {
        return std::string(m_fileName) + " line " + std::to_string(line) + ": ";
    }

    bool fail(std::size_t line, const std::string& message)
    {
        m_error = place(line) + message;
        return false;
    }

    void warn(std::size_t line, const std::string& message)
    {
        m_song.warnings.push_back(place(line) + message);
    }

    SongRead failed() { return {std::nullopt, std::move(m_error)}; }

    static void keepPlace(std::vector<TextSpan>& places, std::optional<TextSpan> place)
    {
        if (place)
            places.push_back(*place);
    }

    static void keepPlace(std::vector<Song::DirectivePlace>& places, const LogicalLine& line,
                          std::string_view value)
    {
        if (const std::optional<TextSpan> place = line.fileSpan(value))
            places.push_back({*place, {line.pieces.front().inFile, line.end}});
    }

    std::string inUtf8(std::string_view text) const
    {
        return m_song.latin1 ? asUtf8(text) : std::string(text);
    }

    bool readLine(const LogicalLine& line)
    {
        const std::string_view text = trimmed(line.text);
        if (!m_section.empty()) {
            if (text.starts_with('{') && text.find('}') != std::string_view::npos &&
                endsSection(directiveOf(text).name, m_section))
                m_section.clear();
            return true;
        }
        if (text.empty() || text.starts_with('#'))
            return keepOpeningRun(line, true);
        if (text.starts_with('{'))
            return readDirective(line, text);
        keepOpeningRun(line, false);
        return readChords(line);
    }

    // The opening run goes on while every line is a directive, a comment or
    // blank; it ends before the first lyrics line or section.
    bool keepOpeningRun(const LogicalLine& line, bool partOfIt)
    {
        m_inOpeningRun = m_inOpeningRun && partOfIt;
        // A song's chords are in lyrics, so the run always ends before its
        // last line, at a line ending.
        if (m_inOpeningRun)
            m_song.defineOffset = line.end;
        return true;
    }

    bool readDirective(const LogicalLine& line, std::string_view text)
    {
        if (text.find('}') == std::string_view::npos)
            return fail(line.number, "the brace of " + quotedText(text) + " is not closed");
        const Directive directive = directiveOf(text);
        keepOpeningRun(line, !startsSection(directive.name));
        m_section = verbatimSection(directive.name);
        if ((directive.name == "title" || directive.name == "t") && m_song.title.empty())
            m_song.title = inUtf8(directive.value);
        if (directive.name == "key" && !m_song.keyValue)
            m_song.keyValue = line.fileSpan(directive.value);
        if (directive.name == "capo") {
            keepPlace(m_song.capoPlaces, line, directive.value);
            return readCapo(line.number, directive.value);
        }
        if (directive.name == "transpose")
            return readTranspose(line.number, directive.value);
        if (isDefineForThisInstrument(directive.name)) {
            m_defines.push_back({directive.value, line.number});
            keepPlace(m_song.definePlaces, line, directive.value);
        }
        return true;
    }

    // "define", "chord", or either with this instrument's selector
    // ("define-ukulele"); a six-string guitar's is "guitar".
    bool isDefineForThisInstrument(const std::string& name) const
    {
        const std::size_t dash = name.find('-');
        const std::string directive = name.substr(0, dash);
        if (directive != "define" && directive != "chord")
            return false;
        if (dash == std::string::npos)
            return true;
        const std::string selector = name.substr(dash + 1);
        return selector ==
               (m_song.defineSelector.empty() ? std::string("guitar") : m_song.defineSelector);
    }

    bool readCapo(std::size_t line, std::string_view value)
    {
        int capo = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), capo);
        if (error != std::errc() || end != value.data() + value.size() || capo < 0 ||
            capo > MaxCapo)
            return fail(line, "capo " + quotedText(value) + " is not a fret from 0 to " +
                                  std::to_string(MaxCapo));
        // The capo holds for the whole song: a second one may only repeat it.
        if (m_capoLine != 0 && capo != m_song.capo)
            return fail(line, "capo " + std::to_string(capo) + " after capo " +
                                  std::to_string(m_song.capo) + " on line " +
                                  std::to_string(m_capoLine) +
                                  ": one capo holds for the whole song");
        if (m_capoLine == 0)
            m_capoLine = line;
        m_song.capo = capo;
        return true;
    }

    // From its line on, every chord sounds that many semitones higher; an
    // empty one moves nothing again.
    bool readTranspose(std::size_t line, std::string_view value)
    {
        int semitones = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), semitones);
        if (!value.empty() && (error != std::errc() || end != value.data() + value.size() ||
                               semitones < -MaxTranspose || semitones > MaxTranspose))
            return fail(line, "transpose " + quotedText(value) +
                                  " is not a number of semitones "
                                  "from -" +
                                  std::to_string(MaxTranspose) + " to " +
                                  std::to_string(MaxTranspose));
        m_transpose = value.empty() ? 0 : semitones;
        return true;
    }

    bool readChords(const LogicalLine& line)
    {
        const std::string_view text = line.text;
        for (std::size_t open = text.find_first_of("[]"); open != std::string_view::npos;
             open = text.find_first_of("[]", open + 1)) {
            if (text[open] == ']')
                return fail(line.number, "the bracket ']' of " + quotedText(text.substr(open)) +
                                             " closes no '['");
            const std::size_t close = text.find_first_of("[]", open + 1);
            if (close == std::string_view::npos || text[close] == '[')
                return fail(line.number, "the bracket of " +
                                             quotedText(text.substr(open, close - open)) +
                                             " is not closed");
            const std::string_view inside = text.substr(open + 1, close - open - 1);
            if (isNotAChord(inside)) {
                open = close;
                continue;
            }
            // A name with a space is no symbol nor a define's name: it is
            // listed as unknown with the others.
            keepPlace(m_song.namePlaces, line.fileSpan(trimmed(inside)));
            if (!addChange(inUtf8(trimmed(inside)), line.number))
                return false;
            open = close;
        }
        return true;
    }

    bool addChange(const std::string& name, std::size_t line)
    {
        auto found = m_chordIndex.find({name, m_transpose});
        if (found == m_chordIndex.end()) {
            if (m_song.chords.size() == MaxSongChords)
                return fail(line, "more than " + std::to_string(MaxSongChords) +
                                      " distinct chords: " + quotedText(name) + " is one more");
            found = m_chordIndex.emplace(std::pair{name, m_transpose}, m_song.chords.size()).first;
            m_song.chords.push_back({name, line, std::nullopt, 0, m_transpose});
        }
        if (m_song.changes.empty() || m_song.changes.back() != found->second)
            m_song.changes.push_back(found->second);
        return true;
    }

    // Every define is read, used or not, so a wrong one is never kept
    // quietly; a later define of a name replaces an earlier one. One that
    // cannot be read is skipped with a warning, as other readers do: its
    // chord is then chosen like any other.
    void pinDefinedChords()
    {
        Instrument withCapo = m_instrument;
        withCapo.capo = m_song.capo;
        for (const DefineText& define : m_defines) {
            const DefineRead read = readDefine(inUtf8(define.value), withCapo);
            if (!read.error.empty()) {
                warn(define.line, read.error + "; the define is skipped");
                continue;
            }
            if (!read.shape)
                warn(define.line, "define of " + quotedText(read.name) + " gives no frets");
            else if (std::ranges::all_of(read.shape->frets(),
                                         [](std::int8_t fret) { return fret == Muted; }))
                warn(define.line, "define of " + quotedText(read.name) + " sounds no string");
            for (SongChord& sung : m_song.chords)
                if (read.shape && sung.name == read.name) {
                    sung.pin = read.shape;
                    sung.pinLine = define.line;
                }
        }
    }

    std::string_view m_fileName;
    const Instrument& m_instrument;
    Song m_song;
    std::string m_error;
    std::vector<LogicalLine> m_lines;
    std::map<std::pair<std::string, int>, std::size_t> m_chordIndex; // by name and transpose
    std::vector<DefineText> m_defines;
    std::size_t m_capoLine = 0; // of the first {capo}, 0 before it
    int m_transpose = 0;        // of the last {transpose} read
    std::string m_section;      // the verbatim section the lines are in, if any
    bool m_inOpeningRun = true;
};

std::optional<std::string> textError(std::string_view text, std::string_view fileName)
{
    if (text.size() > MaxSongBytes)
        return std::string(fileName) + ": a song is at most " + std::to_string(MaxSongBytes >> 20) +
               " MiB of text; this is " + std::to_string(text.size()) + " bytes";
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [line, next] = physicalLine(text, at);
        at = next;
        const std::string where = std::string(fileName) + " line " + std::to_string(++number);
        if (line.find('\0') != std::string_view::npos)
            return where + " holds a NUL byte: a song is text, not UTF-16 or binary";
    }
    return std::nullopt;
}

} // namespace

SongRead readSong(std::string_view text, std::string_view fileName, const Instrument& instrument)
{
    if (auto error = textError(text, fileName))
        return {std::nullopt, *error};
    return SongReader(fileName, instrument).read(text);
}

} // namespace tavrin
