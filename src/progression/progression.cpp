/*
 * Turns typed progression text into chords with searched candidate voicings. progressionWords
 * splits the text at separators outside quotes, and parseProgression turns each word into a symbol
 * and an optional shape after "=". prepareProgression then reads each symbol, matches it in the
 * chord table, derives its search settings and searches them. A search repeated with equal
 * settings reuses the stored result in SearchesOnce. A given shape is pinned to the found voicing
 * it explains to. Any failure returns the chords read so far with the problem, the chord's index
 * and a message; at the end the whole progression is checked against the pair budget.
 */
#include "progression/progression.h"

#include "data/textfile.h"
#include "progression/narrowing.h"
#include "progression/progressionbudget.h"
#include "search/explain.h"
#include "search/search.h"
#include "search/shape.h"

#include <deque>
#include <utility>

namespace tavrin {

namespace {

// A "|" bar line is skipped like white space.
bool separates(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '|'; }

std::string quotedText(std::string_view text) { return "'" + shownLine(text) + "'"; }

// Splits at the first "=" and drops every '"' from the shape: Dm7="x 5 7 5 6 x" gives "Dm7" and x
// 5 7 5 6 x. A word without "=" has no shape; "Dm7=" has an empty one.
ProgressionEntry entryOf(std::string_view word)
{
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos)
        return {std::string(word), std::nullopt};
    std::string shape;
    for (const char c : word.substr(equals + 1))
        if (c != '"')
            shape += c;
    return {std::string(word.substr(0, equals)), shape};
}

// "chord 2 'G7'".
std::string chordPlace(std::size_t index, std::string_view symbol)
{
    return "chord " + std::to_string(index + 1) + " " + quotedText(symbol);
}

// Taken by value, so the chords read before the failing one stay in what is returned.
Progression failed(Progression progression, Progression::Problem problem, std::size_t chord,
                   std::string message)
{
    progression.problem = problem;
    progression.problemChord = chord;
    progression.message = std::move(message);
    return progression;
}

} // namespace

std::vector<ProgressionWord> progressionWords(std::string_view text)
{
    std::vector<ProgressionWord> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (separates(text[at])) {
            ++at;
            continue;
        }
        // A word runs to the next separator outside quotes.
        const std::size_t start = at;
        bool inQuotes = false;
        // Inside quotes a separator belongs to the word, so Dm7="x 5" stays one word.
        while (at < text.size() && (inQuotes || !separates(text[at]))) {
            if (text[at] == '"')
                inQuotes = !inQuotes;
            ++at;
        }
        // An odd count of quotes leaves inQuotes set, and the word runs to the end of the text.
        words.push_back({start, at, !inQuotes});
    }
    return words;
}

ProgressionParse parseProgression(std::string_view text)
{
    ProgressionParse parse;
    for (const ProgressionWord& word : progressionWords(text)) {
        if (!word.closed) {
            // The quoted text runs from the word's start to the end of the text, where the open
            // quote took it.
            parse.error = "a quote is not closed in " + quotedText(text.substr(word.begin));
            return parse;
        }
        parse.entries.push_back(entryOf(text.substr(word.begin, word.end - word.begin)));
    }
    return parse;
}

Candidates Progression::candidates() const
{
    Candidates all;
    all.reserve(chords.size());
    for (const ProgressionChord& chord : chords)
        all.push_back(chord.pin ? std::vector<Voicing>{chord.voicings[*chord.pin]}
                                : chord.voicings);
    return all;
}

SearchSettings chordSettings(const SymbolChord& chord, const SearchSettings& base)
{
    SearchSettings settings = base;
    // The base's melody and bass tones are cleared so that only what the symbol sets applies.
    settings.melodyTone = AnyTone;
    settings.bassTone = AnyTone;
    applySymbolChord(chord, settings);
    // A major 7th the symbol asks for in the bass (G/F#) lies below the root
    // in every voicing: the filters would veto what the player wrote.
    settings.slashBass = chord.bassTone != AnyTone;
    return settings;
}

namespace {

// Each distinct chord's search, made once however often the chord comes back.
class SearchesOnce {
public:
    explicit SearchesOnce(const MutingPatterns& patterns) : m_patterns(patterns) {}

    const SearchResult& search(const SearchSettings& settings)
    {
        // A linear scan by equality of settings.
        for (const auto& [searched, result] : m_searches)
            if (searched == settings)
                return result;
        // A deque keeps earlier elements where they are as it grows, so references already
        // returned stay valid.
        m_searches.emplace_back(settings, runSearch(settings, m_patterns));
        return m_searches.back().second;
    }

private:
    const MutingPatterns& m_patterns;
    std::deque<std::pair<SearchSettings, SearchResult>> m_searches; // stays where it is
};

} // namespace

Progression prepareProgression(const std::vector<ProgressionEntry>& entries,
                               const SearchSettings& base, const ChordTable& chords,
                               const MutingPatterns& patterns)
{
    Progression progression;
    SearchesOnce searches(patterns);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ProgressionEntry& entry = entries[i];
        // A symbol that does not read stops the whole progression at chord i.
        const SymbolParse parsed = parseSymbol(entry.symbol);
        if (!parsed.symbol)
            return failed(std::move(progression), Progression::Problem::UnreadableSymbol, i,
                          chordPlace(i, entry.symbol) + ": " + parsed.error.message);
        ProgressionChord chord;
        chord.symbol = entry.symbol;
        chord.chord = matchSymbol(*parsed.symbol, chords);
        chord.settings = chordSettings(chord.chord, base);
        const SearchResult& found = searches.search(chord.settings);
        // A search that stops at its limit is refused rather than given partial candidates.
        if (found.stoppedAtLimit)
            return failed(std::move(progression), Progression::Problem::TooMany, i,
                          std::string(NarrowSearchText) + ": " + entry.symbol);
        if (found.rows.empty()) {
            // Runs further searches to name which restrictions left nothing.
            const std::string narrowing = narrowingSettings(chord.settings, patterns);
            return failed(std::move(progression), Progression::Problem::NoVoicing, i,
                          "no voicing for " + entry.symbol + " (chord " + std::to_string(i + 1) +
                              ")" + "; narrowed by " + narrowing);
        }
        chord.voicings = found.rows;
        if (entry.shape) {
            // The shape is read against the base settings' instrument.
            const ShapeParse shape = parseShape(*entry.shape, base.instrument);
            if (!shape.shape)
                return failed(std::move(progression), Progression::Problem::UnreadableShape, i,
                              chordPlace(i, entry.symbol) + ": " + shape.error);
            // Judges the shape against the voicings already found, with the chord's own settings.
            const Explanation why = explainShape(*shape.shape, chord.settings, patterns, found);
            if (why.verdict != Verdict::Found)
                return failed(std::move(progression), Progression::Problem::PinNotFound, i,
                              chordPlace(i, entry.symbol) + ": " + quotedText(*entry.shape) + ": " +
                                  (why.reasons.empty() ? why.verdictText() : why.reasons.front()));
            chord.pin = static_cast<std::size_t>(why.line - 1);
        }
        progression.chords.push_back(std::move(chord));
    }
    // Checked only once every chord has read and found voicings; the problem names chord 0 because
    // it concerns the whole progression.
    if (auto tooComplex = progressionTooComplex(progression, patterns))
        return failed(std::move(progression), Progression::Problem::TooComplex, 0, *tooComplex);
    return progression;
}

} // namespace tavrin
