/*
 * Reads chord symbols such as "F#m7b5/E" into a ChordSymbol. parseSymbol trims trailing spaces,
 * settles the note naming and reads the root; a WordReader then takes, at each position, the
 * longest word from symbolWords() allowed there, tracking parentheses and what came last, and
 * feeds each word to a ToneBuilder that edits a tone set starting from a major triad. finish turns
 * that set into tones and optional tones, and a "/" left over goes to readBass. When the English
 * root reading fails, a root with a German ending is tried. Also maps naming modes to and from
 * text, and rewrites Unicode marks as ASCII.
 */
#include "symbol/symbol.h"

#include "data/textfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

constexpr std::string_view Sharp = "♯";
constexpr std::string_view Flat = "♭";
constexpr std::array<int, 7> LetterPitches{9, 11, 0, 2, 4, 5, 7}; // A to G

std::string quotedRest(std::string_view text, std::size_t position)
{
    // Quotes the text from `position` to its end as shownLine renders it.
    return "'" + shownLine(text.substr(position)) + "'";
}

// Length of `spelling` at the start of `text`, where a # may be written ♯
// and a b ♭; 0 when it is not there.
std::size_t matchSpelling(std::string_view text, std::string_view spelling)
{
    // Each ASCII character of `spelling` must match one byte, except that # may match the
    // three-byte ♯ and b the three-byte ♭: "♯5" matches "#5" with length 4. An empty spelling
    // gives 0, which callers treat as no match.
    std::size_t at = 0;
    for (const char c : spelling) {
        const std::string_view rest = text.substr(at);
        if (!rest.empty() && rest.front() == c)
            at += 1;
        else if (c == '#' && rest.starts_with(Sharp))
            at += Sharp.size();
        else if (c == 'b' && rest.starts_with(Flat))
            at += Flat.size();
        else
            return 0;
    }
    return at;
}

// A note name as read: its pitch class, its length in bytes and its English
// ASCII name.
struct Note {
    int pitch = 0;
    std::size_t length = 0;
    std::string name;
};

Note raised(Note note, int semitones, std::size_t length)
{
    // Adding 12 keeps the result non-negative for a flat: C (0) lowered gives 11, not -1.
    note.pitch = (note.pitch + semitones + 12) % 12;
    note.length += length;
    // The name keeps the English ASCII sign whatever was written, so a root read as "Des" or "D♭"
    // is named "Db".
    note.name += semitones > 0 ? "#" : "b";
    return note;
}

// The letter alone: A to G, and H in German, where a lone B is Bb.
std::optional<Note> readLetter(std::string_view text, NoteNames names)
{
    if (text.empty())
        return std::nullopt;
    const char letter = text.front();
    if (letter == 'H' && names == NoteNames::German)
        return Note{11, 1, "B"};
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    // LetterPitches starts at A: 'C' - 'A' is 2, which gives pitch 0.
    return Note{LetterPitches[static_cast<std::size_t>(letter - 'A')], 1, std::string(1, letter)};
}

// A letter and a sign: "C", "F#", "Bb", "D♭".
std::optional<Note> readNote(std::string_view text, NoteNames names)
{
    const auto letter = readLetter(text, names);
    if (!letter)
        return std::nullopt;
    const std::string_view rest = text.substr(1);
    // In German a B with no sign, or with a flat, is B flat (10); it is not lowered again. Any
    // other letter, or B in English, is lowered by a flat as usual.
    const bool germanB = names == NoteNames::German && text.front() == 'B';
    if (const std::size_t sharp = matchSpelling(rest, "#"); sharp > 0)
        return raised(*letter, 1, sharp);
    if (const std::size_t flat = matchSpelling(rest, "b"); flat > 0)
        return germanB ? Note{10, 1 + flat, "Bb"} : raised(*letter, -1, flat);
    return germanB ? Note{10, 1, "Bb"} : *letter;
}

// A letter and a German ending: "Cis", "Des", "Es", "As"; none for B.
std::optional<Note> readGermanNote(std::string_view text, NoteNames names)
{
    const auto letter = readLetter(text, names);
    // B takes no German ending here, since German writes B flat as B alone.
    if (!letter || text.front() == 'B')
        return std::nullopt;
    const std::string_view rest = text.substr(1);
    // A and E take a bare "s" ("As", "Es"), the other letters "es" ("Des"); H takes no flat
    // ending, so "Hes" is refused while "His" is read.
    const bool vowel = text.front() == 'A' || text.front() == 'E';
    if (rest.starts_with("is"))
        return raised(*letter, 1, 2);
    if (vowel && rest.starts_with("s"))
        return raised(*letter, -1, 1);
    if (!vowel && text.front() != 'H' && rest.starts_with("es"))
        return raised(*letter, -1, 2);
    return std::nullopt;
}

// A word read, to refuse one that repeats or contradicts it.
struct ReadWord {
    const SymbolWord* word;
    std::string_view spelling;
};

bool sameTones(const SymbolWord& a, const SymbolWord& b)
{
    // Two words repeat each other when they change the same tones, however they are spelled.
    return a.removes == b.removes && a.adds == b.adds;
}

// The tones of the words read so far.
class ToneBuilder {
public:
    void apply(const SymbolWord& word)
    {
        // Removals come before additions, so a word that removes and adds the same tone leaves it
        // in. A tone any later word removes or adds loses its implied mark.
        m_tones &= ~word.removes;
        m_implied &= ~(word.removes | word.adds);
        m_tones |= word.adds;
        // Only tones not already there count as implied, and they are remembered so finish can
        // make them optional.
        ToneSet implied = word.implies & ~m_tones;
        if (m_tones[4])
            implied.reset(5);
        m_tones |= implied;
        m_implied |= implied;
        m_leftOptional |= word.leavesOptional;
        if (word.alteration)
            m_alterations.push_back(&word);
    }

    ChordSymbol finish(const Note& root, std::string_view rootText, std::string_view quality) const
    {
        ToneSet tones = m_tones;
        // Only when two or more alteration words are read does each one remove its
        // removesBesideAlteration tones.
        if (m_alterations.size() > 1)
            for (const SymbolWord* word : m_alterations)
                tones &= ~word->removesBesideAlteration;
        // A major seventh is never joined by a minor one: "Cmaj79", "C9maj7".
        if (tones[11])
            tones.reset(10);
        ToneSet optional = (m_implied | m_leftOptional) & tones;
        // A power chord is its root and fifth, both wanted.
        if (tones[7] && tones != ToneSet(0b10000001))
            optional.set(7);
        // The bass is filled in later by readBass; essentialsAsWritten is set when any word left a
        // tone optional.
        return {root.pitch, std::string(rootText), root.name,           std::string(quality), tones,
                optional,   std::nullopt,          m_leftOptional.any()};
    }

private:
    // Bits 0, 4 and 7: root, major third and fifth.
    ToneSet m_tones{0b10010001}; // the major triad
    ToneSet m_implied;
    ToneSet m_leftOptional;
    std::vector<const SymbolWord*> m_alterations;
};

SymbolParse failure(std::size_t position, std::string message)
{
    return {std::nullopt, {position, std::move(message)}};
}

SymbolParse readBass(std::string_view text, std::size_t slash, ChordSymbol symbol, NoteNames names)
{
    const std::size_t at = slash + 1;
    // A "/" ending the text fails at the slash itself.
    if (at == text.size())
        return failure(slash, "'/' needs a bass note after it, A to G");
    const std::string_view rest = text.substr(at);
    auto note = readNote(rest, names);
    if (!note)
        return failure(at, "cannot read " + quotedRest(text, at) + ": the bass is a note, A to G");
    // When the sign reading leaves bytes over but a German ending covers the whole rest, the
    // German reading wins: in "C/Fis" the sign reading takes only "F", the German one all of
    // "Fis".
    if (const auto german = readGermanNote(rest, names);
        note->length != rest.size() && german && german->length == rest.size())
        note = german;
    // Any text after the bass note fails, pointing just past the note.
    if (note->length != rest.size())
        return failure(at + note->length, "cannot read " + quotedRest(text, at + note->length) +
                                              " after the bass note");
    symbol.bass = note->pitch;
    return {std::move(symbol), {}};
}

// Reads the words after the root, one at a time, knowing what came before.
class WordReader {
public:
    WordReader(std::string_view text, std::size_t start) : m_text(text), m_at(start) {}

    // The symbol up to the bass, or why it cannot be read.
    std::optional<SymbolError> readWords()
    {
        while (m_at < m_text.size()) {
            // A "/" outside parentheses ends the words; inside them it goes to readOne, which
            // refuses it unless a word spells it.
            if (m_text[m_at] == '/' && !inParentheses())
                return std::nullopt;
            if (auto error = readOne())
                return error;
        }
        // Running out of text with "(" still open fails at that "(".
        if (inParentheses())
            return SymbolError{m_openParenthesis, "cannot read " +
                                                      quotedRest(m_text, m_openParenthesis) +
                                                      ": '(' is not closed"};
        return std::nullopt;
    }

    std::size_t end() const { return m_at; }
    const ToneBuilder& builder() const { return m_builder; }

private:
    enum class Last { Root, Word, Open, Close, Comma };
    static constexpr std::size_t Closed = std::string_view::npos;

    bool inParentheses() const { return m_openParenthesis != Closed; }

    bool fits(WordPlace place) const
    {
        switch (place) {
        case WordPlace::Anywhere:
            return true;
        case WordPlace::AfterRoot:
            return m_last == Last::Root;
        case WordPlace::AfterNumber:
            // AfterNumber words stand anywhere in parentheses, or outside them straight after a
            // word ending in a digit or Δ, ^ or ø: in "C7b9" the "b9" follows "7".
            return inParentheses() || (m_last == Last::Word && endsInNumber());
        case WordPlace::InParentheses:
            return inParentheses();
        case WordPlace::OutsideParentheses:
            return !inParentheses();
        }
        return false;
    }

    // Δ, ^ and ø stand for a seventh, so "C^+9" reads as "Cmaj7+9" does.
    bool endsInNumber() const
    {
        // m_at is at least the root's length here, so `before` is never empty.
        const std::string_view before = m_text.substr(0, m_at);
        return std::isdigit(static_cast<unsigned char>(before.back())) != 0 ||
               before.ends_with("Δ") || before.ends_with('^') || before.ends_with("ø");
    }

    // The word with the longest spelling that may stand here, and that length.
    std::pair<const SymbolWord*, std::size_t> longestWord() const
    {
        const std::string_view rest = m_text.substr(m_at);
        // Only a strictly longer match replaces the best, so for equal lengths the earlier word in
        // symbolWords() wins; no match leaves a null word.
        std::pair<const SymbolWord*, std::size_t> best{nullptr, 0};
        for (const SymbolWord& word : symbolWords())
            if (fits(word.place))
                for (const std::string_view spelling : word.spellings)
                    if (const std::size_t length = matchSpelling(rest, spelling);
                        length > best.second)
                        best = {&word, length};
        return best;
    }

    SymbolError refused(std::string_view why) const
    {
        return {m_at, "cannot read " + quotedRest(m_text, m_at) + std::string(why)};
    }

    // Why `word` cannot join the words read so far, if it cannot.
    std::optional<SymbolError> clash(const SymbolWord& word) const
    {
        // Every earlier word is checked: the same tone changes make a repeat, overlapping
        // `decides` bits a contradiction, and the message quotes the earlier spelling.
        for (const ReadWord& earlier : m_read) {
            if (sameTones(*earlier.word, word))
                return refused(": it repeats '" + std::string(earlier.spelling) + "'");
            if ((earlier.word->decides & word.decides) != 0)
                return refused(": it contradicts '" + std::string(earlier.spelling) + "'");
        }
        return std::nullopt;
    }

    std::optional<SymbolError> readOne()
    {
        const char next = m_text[m_at];
        // A word is tried before any punctuation, so punctuation is read only where no word
        // spelling starts.
        if (const auto [word, length] = longestWord(); word) {
            if (auto error = clash(*word))
                return error;
            m_builder.apply(*word);
            m_read.push_back({word, m_text.substr(m_at, length)});
            m_at += length;
            m_last = Last::Word;
        } else if (next == '(' && !inParentheses()) {
            // A "(" inside open parentheses is refused; after ")" a new pair may open.
            m_openParenthesis = m_at++;
            m_last = Last::Open;
        } else if (next == ')' && inParentheses() && m_last == Last::Word) {
            m_openParenthesis = Closed;
            ++m_at;
            m_last = Last::Close;
        } else if (next == ',' && inParentheses() && m_last == Last::Word) {
            ++m_at;
            m_last = Last::Comma;
        } else if (next == ' ' && inParentheses() &&
                   (m_last == Last::Word || m_last == Last::Comma)) {
            ++m_at;
        } else {
            // Anything else stops reading with the rest quoted and no further reason.
            return refused("");
        }
        return std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_at;
    std::size_t m_openParenthesis = Closed;
    Last m_last = Last::Root;
    ToneBuilder m_builder;
    std::vector<ReadWord> m_read;
};

SymbolParse readAfterRoot(std::string_view text, const Note& root, NoteNames names)
{
    WordReader reader(text, root.length);
    if (auto error = reader.readWords())
        return {std::nullopt, std::move(*error)};
    const std::size_t at = reader.end();
    // The quality is the text between the root and the bass slash (or the end), as written.
    ChordSymbol symbol = reader.builder().finish(root, text.substr(0, root.length),
                                                 text.substr(root.length, at - root.length));
    if (at == text.size())
        return {std::move(symbol), {}};
    return readBass(text, at, std::move(symbol), names);
}

NoteNames resolved(NoteNames names, std::string_view text)
{
    if (names != NoteNames::Automatic)
        return names;
    return writesGermanH(text) ? NoteNames::German : NoteNames::English;
}

} // namespace

SymbolParse parseSymbol(std::string_view text, NoteNames names)
{
    // For text of spaces only, find_last_not_of gives npos and npos + 1 wraps to 0, leaving an
    // empty text caught just below.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    if (text.empty())
        return failure(0, "the chord symbol is empty");
    // Automatic is settled per symbol by whether this text writes H.
    names = resolved(names, text);
    const auto root = readNote(text, names);
    if (!root)
        return failure(0, "cannot read " + quotedRest(text, 0) +
                              ": a symbol starts with a root, A to G" +
                              (text.starts_with('H') ? " (H is B in German note names)" : ""));
    // The English reading comes first; if the German-ending root fails as well, the English error
    // is the one reported.
    SymbolParse english = readAfterRoot(text, *root, names);
    if (english.symbol)
        return english;
    if (const auto german = readGermanNote(text, names))
        if (SymbolParse parsed = readAfterRoot(text, *german, names); parsed.symbol)
            return parsed;
    return english;
}

bool writesGermanH(std::string_view symbol)
{
    // Only the last "/" counts: "C/H" writes H, "Ch7" does not, since its h is lower case and not
    // first.
    const std::size_t slash = symbol.rfind('/');
    return symbol.starts_with('H') ||
           (slash != std::string_view::npos && symbol.substr(slash + 1).starts_with('H'));
}

NoteNames noteNamesFor(NoteNames wanted, std::span<const std::string> symbols)
{
    if (wanted != NoteNames::Automatic)
        return wanted;
    // One symbol writing H makes every symbol read German.
    return std::any_of(symbols.begin(), symbols.end(),
                       [](const std::string& symbol) { return writesGermanH(symbol); })
               ? NoteNames::German
               : NoteNames::English;
}

bool readsGermanAutomatically(NoteNames wanted, std::span<const std::string> symbols)
{
    return wanted == NoteNames::Automatic && noteNamesFor(wanted, symbols) == NoteNames::German;
}

namespace {
constexpr std::array<std::pair<NoteNames, std::string_view>, 3> NoteNamesNames{{
    {NoteNames::English, "english"},
    {NoteNames::German, "german"},
    {NoteNames::Automatic, "auto"},
}};
} // namespace

std::string_view noteNamesName(NoteNames names)
{
    for (const auto& [value, name] : NoteNamesNames)
        if (value == names)
            return name;
    // Any value missing from the table is named "auto".
    return "auto";
}

std::optional<NoteNames> parseNoteNames(std::string_view name)
{
    for (const auto& [value, known] : NoteNamesNames)
        if (known == name)
            return value;
    return std::nullopt;
}

std::string asciiSymbol(std::string_view text)
{
    // Longer spellings come before their prefixes, so "Δ7" becomes "maj7" rather than "maj77", and
    // "ø7" becomes "m7b5".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> Ascii{{
        {Sharp, "#"},
        {Flat, "b"},
        {"Δ13", "maj13"},
        {"Δ9", "maj9"},
        {"Δ7", "maj7"},
        {"Δ", "maj7"},
        {"^13", "maj13"},
        {"^9", "maj9"},
        {"^7", "maj7"},
        {"^", "maj7"},
        {"–", "-"},
        {"°7", "dim7"},
        {"°", "dim"},
        {"ø7", "m7b5"},
        {"ø", "m7b5"},
    }};
    std::string ascii;
    while (!text.empty()) {
        std::size_t taken = 0;
        for (const auto& [from, to] : Ascii)
            if (text.starts_with(from)) {
                ascii += to;
                taken = from.size();
                break;
            }
        // Bytes that start no entry are copied one by one, so other multi-byte characters pass
        // through unchanged.
        if (taken == 0) {
            ascii += text.front();
            taken = 1;
        }
        text.remove_prefix(taken);
    }
    return ascii;
}

} // namespace tavrin
