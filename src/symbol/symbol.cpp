#include "symbol/symbol.h"

#include "data/textfile.h"

#include <array>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

constexpr std::string_view Sharp = "♯";
constexpr std::string_view Flat = "♭";
constexpr std::array<int, 7> LetterPitches{9, 11, 0, 2, 4, 5, 7}; // A to G

std::string quotedRest(std::string_view text, std::size_t position)
{
    return "'" + shownLine(text.substr(position)) + "'";
}

// Length of `spelling` at the start of `text`, where a # may be written ♯
// and a b ♭; 0 when it is not there.
std::size_t matchSpelling(std::string_view text, std::string_view spelling)
{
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

// A note name: its pitch class and its length in bytes.
std::optional<std::pair<int, std::size_t>> readNote(std::string_view text)
{
    if (text.empty() || text.front() < 'A' || text.front() > 'G')
        return std::nullopt;
    int pitch = LetterPitches[static_cast<std::size_t>(text.front() - 'A')];
    std::size_t length = 1;
    if (const std::size_t sharp = matchSpelling(text.substr(1), "#"); sharp > 0) {
        pitch += 1;
        length += sharp;
    } else if (const std::size_t flat = matchSpelling(text.substr(1), "b"); flat > 0) {
        pitch += 11;
        length += flat;
    }
    return std::pair{pitch % 12, length};
}

// The word with the longest spelling at the start of `text`, and that length.
std::pair<const SymbolWord*, std::size_t> longestWord(std::string_view text)
{
    std::pair<const SymbolWord*, std::size_t> best{nullptr, 0};
    for (const SymbolWord& word : symbolWords())
        for (const std::string_view spelling : word.spellings)
            if (const std::size_t length = matchSpelling(text, spelling); length > best.second)
                best = {&word, length};
    return best;
}

// The tones of the words read so far.
class ToneBuilder {
public:
    void apply(const SymbolWord& word)
    {
        m_tones &= ~word.removes;
        m_implied &= ~(word.removes | word.adds);
        m_tones |= word.adds;
        ToneSet implied = word.implies & ~m_tones;
        if (m_tones[4])
            implied.reset(5);
        m_tones |= implied;
        m_implied |= implied;
        if (word.alteration)
            m_alterations.push_back(&word);
    }

    ChordSymbol finish(std::string_view rootText, int root, std::string_view quality) const
    {
        ToneSet tones = m_tones;
        if (m_alterations.size() > 1)
            for (const SymbolWord* word : m_alterations)
                tones &= ~word->removesBesideAlteration;
        ToneSet optional = m_implied & tones;
        // A power chord is its root and fifth, both wanted.
        if (tones[7] && tones != ToneSet(0b10000001))
            optional.set(7);
        return {root, std::string(rootText), std::string(quality), tones, optional, std::nullopt};
    }

private:
    ToneSet m_tones{0b10010001}; // the major triad
    ToneSet m_implied;
    std::vector<const SymbolWord*> m_alterations;
};

SymbolParse failure(std::size_t position, std::string message)
{
    return {std::nullopt, {position, std::move(message)}};
}

SymbolParse readBass(std::string_view text, std::size_t slash, ChordSymbol symbol)
{
    const std::size_t at = slash + 1;
    if (at == text.size())
        return failure(slash, "'/' needs a bass note after it, A to G");
    const auto note = readNote(text.substr(at));
    if (!note)
        return failure(at, "cannot read " + quotedRest(text, at) + ": the bass is a note, A to G");
    if (at + note->second != text.size())
        return failure(at + note->second, "cannot read " + quotedRest(text, at + note->second) +
                                              " after the bass note");
    symbol.bass = note->first;
    return {std::move(symbol), {}};
}

} // namespace

SymbolParse parseSymbol(std::string_view text)
{
    if (text.empty())
        return failure(0, "the chord symbol is empty");
    const auto root = readNote(text);
    if (!root)
        return failure(0, "cannot read " + quotedRest(text, 0) +
                              ": a symbol starts with a root, "
                              "A to G");
    ToneBuilder builder;
    constexpr std::size_t Closed = std::string_view::npos;
    std::size_t openParenthesis = Closed; // where the open '(' is
    std::size_t at = root->second;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (const auto [word, length] = longestWord(rest); word) {
            builder.apply(*word);
            at += length;
        } else if (rest.front() == '(' && openParenthesis == Closed) {
            openParenthesis = at++;
        } else if (rest.front() == ')' && openParenthesis != Closed) {
            openParenthesis = Closed;
            ++at;
        } else if ((rest.front() == ',' || rest.front() == ' ') && openParenthesis != Closed) {
            ++at;
        } else if (rest.front() == '/' && openParenthesis == Closed) {
            break;
        } else {
            return failure(at, "cannot read " + quotedRest(text, at));
        }
    }
    if (openParenthesis != Closed)
        return failure(openParenthesis,
                       "cannot read " + quotedRest(text, openParenthesis) + ": '(' is not closed");
    const std::string_view quality = text.substr(root->second, at - root->second);
    ChordSymbol symbol = builder.finish(text.substr(0, root->second), root->first, quality);
    if (at == text.size())
        return {std::move(symbol), {}};
    return readBass(text, at, std::move(symbol));
}

std::string asciiSymbol(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> Ascii{{
        {Sharp, "#"},
        {Flat, "b"},
        {"Δ", "maj"},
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
        if (taken == 0) {
            ascii += text.front();
            taken = 1;
        }
        text.remove_prefix(taken);
    }
    return ascii;
}

} // namespace tavrin
