/*
 * Rewrites a song's text moved by some semitones, changing only bytes whose places the reader
 * recorded: bracketed chord names, the first {key} value and this instrument's defines.
 * SongTransposer works out the song's key and note style, then gathers replacement texts in a map
 * sorted by start offset. applied copies the untouched bytes between them, so the rest of the file
 * stays as it was. Texts go through Encoding both ways, so a Latin-1 file gets Latin-1 back. A
 * define whose shape would leave the neck is dropped with its whole line and a warning.
 */
#include "song/songtranspose.h"

#include "data/textfile.h"
#include "search/fingering.h"
#include "song/songdefine.h"

#include <algorithm>
#include <map>

namespace tavrin {

namespace {

// The file's bytes as the song means them, and back.
struct Encoding {
    bool latin1 = false;

    std::string read(std::string_view bytes) const
    {
        return latin1 ? asUtf8(bytes) : std::string(bytes);
    }
    std::string write(std::string_view text) const
    {
        return latin1 ? asLatin1(text) : std::string(text);
    }
};

std::size_t lineOf(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t at = 0; at < offset && at < text.size(); ++at)
        if (text[at] == '\n' ||
            (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
            ++line;
    return line;
}

std::string fretsText(const Voicing& shape, int baseFret)
{
    std::string text;
    // Strings are written from the highest number down to 1, each pressed fret counted from the
    // base: base 3 writes fret 3 as 1 and fret 5 as 3, while open and muted strings stay 0 and x.
    for (int s = shape.stringCount(); s >= 1; --s) {
        const int fret = shape.at(s);
        text += " " + (fret == Muted ? std::string("x")
                       : fret == 0   ? std::string("0")
                                     : std::to_string(fret - baseFret + 1));
    }
    return text;
}

bool hasOpenString(const Voicing& shape)
{
    return std::ranges::any_of(shape.frets(), [](std::int8_t fret) { return fret == 0; });
}

int lowestPressed(const Voicing& shape)
{
    // 0 when every string is open or muted.
    int lowest = 0;
    for (const std::int8_t fret : shape.frets())
        if (fret > 0)
            lowest = lowest == 0 ? fret : std::min<int>(lowest, fret);
    return lowest;
}

// The base fret the define read, 1 when it gives none.
int baseFretOf(std::string_view value)
{
    const std::size_t keyword = value.find("base-fret");
    if (keyword == std::string_view::npos)
        return 1;
    // Digits are read from just past the nine letters of the keyword; no digits, or 0, gives base
    // 1 through the max.
    std::size_t at = value.find_first_not_of(" \ts", keyword + 9);
    int base = 0;
    while (at < value.size() && value[at] >= '0' && value[at] <= '9')
        base = base * 10 + (value[at++] - '0');
    return std::max(base, 1);
}

// A define's text after its colon for `name` playing `moved`: its base fret
// kept or moved with the shape where the frets allow, so that moving back
// gives the same words.
std::string movedDefineValue(const std::string& name, const Voicing& original, const Voicing& moved,
                             int baseFret, int semitones, bool fingers)
{
    // A shape with no open string takes its base along, so base 3 moved up 2 becomes 5 and every
    // relative fret reads as before. Otherwise the old base stays while no pressed fret falls
    // below it, and else the lowest pressed fret becomes the base: base 3 with an open string,
    // moved down 2 to a lowest pressed fret of 2, gets base 2.
    int base = 0;
    if (!hasOpenString(original) && baseFret + semitones >= 1)
        base = baseFret + semitones;
    else if (lowestPressed(moved) == 0 || lowestPressed(moved) >= baseFret)
        base = baseFret;
    else
        base = lowestPressed(moved);
    std::string value =
        name + " base-fret " + std::to_string(base) + " frets" + fretsText(moved, base);
    if (fingers)
        value += " fingers " + fingeringText(fingerVoicing(moved));
    return value;
}

class SongTransposer {
public:
    SongTransposer(std::string_view text, const Song& song, int semitones, NoteNames names,
                   const Instrument& instrument, std::string_view fileName)
        : m_text(text), m_song(song), m_semitones(semitones), m_names(names), m_readOn(instrument),
          m_movedTo(instrument), m_fileName(fileName), m_encoding{song.latin1}
    {
        // Defines are read counting from the song's capo; m_movedTo stays the instrument as
        // passed.
        m_readOn.capo = song.capo;
        std::vector<std::string> sung;
        for (const SongChord& chord : song.chords)
            sung.push_back(chord.name);
        m_style = noteStyleOf(sung, names);
        m_names = m_style.german ? NoteNames::German : NoteNames::English;
        // Read again, a song is German for its H: without one, B would be B.
        m_style.germanB = names == NoteNames::German || soundsB(song.chords);
    }

    TransposedSong run()
    {
        // Without a key no name is renamed, but defines still move their shapes.
        const std::optional<SongKey> key = songKey(m_text, m_song, m_names);
        if (key)
            m_key = movedKey(*key, m_semitones);
        for (const TextSpan& place : m_song.namePlaces)
            if (const auto renamed = renamedName(read(place)))
                m_edits[place.begin] = {place, m_encoding.write(*renamed)};
        // Only the value's first word is renamed; the text from its first space or tab on is kept
        // as written.
        if (key && m_song.keyValue) {
            const std::string written = read(*m_song.keyValue);
            const std::size_t end = written.find_first_of(" \t");
            // The key's name as its own symbol would be: "Db", "Bbm", "Es".
            if (const auto renamed =
                    transposedName(written.substr(0, end), m_semitones, *m_key, m_style))
                m_edits[m_song.keyValue->begin] = {
                    *m_song.keyValue,
                    m_encoding.write(*renamed +
                                     (end == std::string::npos ? "" : written.substr(end)))};
        }
        for (const Song::DirectivePlace& define : m_song.definePlaces)
            moveDefine(define);
        return {applied(), std::move(m_warnings)};
    }

private:
    struct Edit {
        TextSpan span;
        std::string text;
    };

    // Whether a chord moved is B or over B: written H.
    bool soundsB(const std::vector<SongChord>& chords) const
    {
        return std::ranges::any_of(chords, [this](const SongChord& chord) {
            const SymbolParse parsed = parseSymbol(chord.name, m_names);
            const auto isB = [this](int pitch) {
                // % keeps the sign in C++, so a sum below zero that is 11 modulo 12 gives -1:
                // pitch 0 moved down 1 sounds B.
                return (pitch + m_semitones) % 12 == 11 || (pitch + m_semitones) % 12 == -1;
            };
            return parsed.symbol &&
                   (isB(parsed.symbol->root) || (parsed.symbol->bass && isB(*parsed.symbol->bass)));
        });
    }

    std::string read(const TextSpan& span) const
    {
        return m_encoding.read(m_text.substr(span.begin, span.end - span.begin));
    }

    std::optional<std::string> renamedName(const std::string& name) const
    {
        if (!m_key)
            return std::nullopt;
        return transposedName(name, m_semitones, *m_key, m_style);
    }

    void moveDefine(const Song::DirectivePlace& define)
    {
        const std::string value = read(define.value);
        const DefineRead read = readDefine(value, m_readOn);
        if (!read.error.empty())
            return; // skipped as the song is read, with its warning
        const std::string name = renamedName(read.name).value_or(read.name);
        // A define without frets keeps its text after the name; only the name changes.
        if (!read.shape) {
            m_edits[define.value.begin] = {define.value,
                                           m_encoding.write(name + value.substr(read.name.size()))};
            return;
        }
        // One sounded string landing below fret 0 or past the neck's highest fret refuses the
        // whole shape.
        const std::optional<Voicing> moved = movedShape(*read.shape, m_semitones, m_movedTo);
        if (!moved) {
            m_warnings.push_back(
                m_fileName + " line " + std::to_string(lineOf(m_text, define.value.begin)) +
                ": the define of '" + shownLine(read.name) + "' moved " +
                std::to_string(m_semitones) + " frets would leave the neck; it is dropped");
            // An empty edit over the whole line, its line ending included, removes the define;
            // applied skips any edit that starts inside it.
            m_edits[define.line.begin] = {define.line, ""};
            return;
        }
        // Any "fingers" in the text makes the rewrite give a new fingering for the moved shape.
        const bool fingers = value.find("fingers") != std::string::npos;
        m_edits[define.value.begin] = {
            define.value, m_encoding.write(movedDefineValue(
                              name, *read.shape, *moved, baseFretOf(value), m_semitones, fingers))};
    }

    std::string applied() const
    {
        std::string text;
        std::size_t at = 0;
        // Edits come in order of their start, and `at` is the end of the last one applied, so an
        // edit starting before it lies inside a replaced span.
        for (const auto& [begin, edit] : m_edits) {
            if (begin < at)
                continue; // within a line already dropped
            text += m_text.substr(at, begin - at);
            text += edit.text;
            at = edit.span.end;
        }
        return text + std::string(m_text.substr(at));
    }

    std::string_view m_text;
    const Song& m_song;
    int m_semitones;
    NoteNames m_names;
    NoteStyle m_style;
    Instrument m_readOn;  // the song's capo, which its defines count from
    Instrument m_movedTo; // the neck the moved shapes must fit
    std::string m_fileName;
    Encoding m_encoding;
    std::optional<SongKey> m_key;
    std::map<std::size_t, Edit> m_edits; // by where they start
    std::vector<std::string> m_warnings;
};

} // namespace

std::optional<SongKey> songKey(std::string_view text, const Song& song, NoteNames names)
{
    // The {key} value's first word is tried first, then each chord name in order of first
    // appearance; the first that names a key wins.
    if (song.keyValue) {
        const Encoding encoding{song.latin1};
        std::string value = encoding.read(
            text.substr(song.keyValue->begin, song.keyValue->end - song.keyValue->begin));
        value = value.substr(0, value.find_first_of(" \t"));
        if (const auto key = keyOfName(value, names))
            return key;
    }
    for (const SongChord& chord : song.chords)
        if (const auto key = keyOfName(chord.name, names))
            return key;
    return std::nullopt;
}

std::optional<Voicing> movedShape(const Voicing& shape, int semitones, const Instrument& instrument)
{
    Voicing moved(shape.stringCount());
    for (int s = 1; s <= shape.stringCount(); ++s) {
        if (shape.at(s) == Muted)
            continue;
        // Every sounded fret shifts by the same amount: fret 0 moved down 1 gives -1 and refuses
        // the shape.
        const int fret = shape.at(s) + semitones;
        if (fret < 0 || fret > instrument.highestFret())
            return std::nullopt;
        moved.set(s, fret);
    }
    return moved;
}

TransposedSong transposeSongText(std::string_view text, const Song& song, int semitones,
                                 NoteNames names, const Instrument& instrument,
                                 std::string_view fileName)
{
    // Zero semitones gives back the text as it came, with no key worked out and no define read.
    if (semitones == 0)
        return {std::string(text), {}};
    return SongTransposer(text, song, semitones, names, instrument, fileName).run();
}

} // namespace tavrin
