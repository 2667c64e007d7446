/*
 * Chains parsing, the search of each chord and path finding into a FoundProgression, then serves
 * the progression window with helpers over it. These rank one chord's voicings by the cheapest
 * path through each, rewrite the typed text to pin a chord, and list the symbols. The path is
 * filled only when preparation reports no problem, so voicing() and voicings() need found() to be
 * true.
 */
#include "progression/foundprogression.h"

#include "search/chordtitle.h"
#include "search/spelling.h"

namespace tavrin {

namespace {

FoundProgression withProblem(Progression::Problem problem, std::string message)
{
    // The path is left empty and easeWeight stays 0.
    FoundProgression found;
    found.progression.problem = problem;
    found.progression.message = std::move(message);
    return found;
}

// The shape as tavrin-find's pins read it: without spaces when every fret
// is one digit.
std::string shapeText(const Voicing& voicing)
{
    const VoicingText text(voicing);
    std::string_view fields = text.view();
    fields.remove_suffix(1); // the trailing space
    std::string compact;
    for (const char c : fields)
        if (c != ' ')
            compact += c;
    // The compact form is used only when each string gave one character, e.g. "x5756x"; a
    // two-digit fret keeps the spaces, inside quotes.
    if (compact.size() == static_cast<std::size_t>(voicing.stringCount()))
        return compact;
    return "\"" + std::string(fields) + "\"";
}

} // namespace

ChordSpelling chordSpelling(const ProgressionChord& chord, const ChordTable& chords)
{
    // Only a table chord passes its table line; otherwise the selected tones are spelled on their
    // own.
    return searchChord(chord.settings.key, chord.settings.toneSelected, chords,
                       chord.chord.isTableChord() ? chord.chord.chord : std::nullopt);
}

std::string symbolsText(const Progression& progression)
{
    std::string text;
    for (const ProgressionChord& chord : progression.chords)
        text += (text.empty() ? "" : " ") + chord.symbol;
    return text;
}

const Voicing& FoundProgression::voicing(std::size_t chord) const
{
    const ProgressionChord& c = progression.chords[chord];
    // A pin overrides the path's choice for that chord.
    return c.voicings[c.pin ? *c.pin : path.choices[chord]];
}

std::vector<Voicing> FoundProgression::voicings() const
{
    std::vector<Voicing> all;
    for (std::size_t k = 0; k < progression.chords.size(); ++k)
        all.push_back(voicing(k));
    return all;
}

SearchSettings progressionBase(SearchSettings settings)
{
    // These are cleared so that each chord's symbol supplies its own key and tones, while the
    // instrument and filters stay.
    settings.key = 0;
    settings.toneSelected.reset();
    settings.toneEssential.reset();
    settings.melodyTone = AnyTone;
    settings.bassTone = AnyTone;
    return settings;
}

FoundProgression findProgression(std::string_view text, const SearchSettings& base,
                                 const Tables& tables, int easeWeight)
{
    const ProgressionParse parsed = parseProgression(text);
    // Any parse error is reported under UnreadableShape.
    if (!parsed.error.empty())
        return withProblem(Progression::Problem::UnreadableShape, parsed.error);
    if (parsed.entries.empty())
        return withProblem(Progression::Problem::UnreadableSymbol,
                           "a progression needs at least one chord symbol");
    return findProgression(parsed.entries, base, tables, easeWeight);
}

FoundProgression findProgression(const std::vector<ProgressionEntry>& entries,
                                 const SearchSettings& base, const Tables& tables, int easeWeight)
{
    FoundProgression found;
    found.easeWeight = easeWeight;
    found.progression =
        prepareProgression(entries, progressionBase(base), tables.chords, tables.muting);
    // The path is searched only when every chord was prepared without a problem.
    if (found.found()) {
        const Candidates candidates = found.progression.candidates();
        found.path = bestPath(candidates, base.instrument,
                              easeCosts(candidates, base.instrument, easeWeight));
    }
    return found;
}

std::vector<RankedVoicing> rankedVoicings(const FoundProgression& found, std::size_t chord,
                                          const Instrument& instrument)
{
    Candidates candidates = found.progression.candidates();
    // This chord's candidates are widened to all of its voicings, so it is ranked in full even
    // when pinned, while the other chords keep their prepared candidates.
    candidates[chord] = found.progression.chords[chord].voicings;
    const OwnCosts own = easeCosts(candidates, instrument, found.easeWeight);
    // The totals are indexed by voicing index, matching what rankCandidates returns.
    const std::vector<Cost> totals = leastTotalsThrough(candidates, chord, instrument, own);
    std::vector<RankedVoicing> ranked;
    for (const std::size_t index : rankCandidates(candidates, chord, instrument, own))
        ranked.push_back({index, totals[index]});
    return ranked;
}

std::string pinnedText(std::string_view text, std::size_t chord, const Voicing& voicing)
{
    // at() throws std::out_of_range when `chord` is past the last word.
    const ProgressionWord word = progressionWords(text).at(chord);
    const std::string_view typed = text.substr(word.begin, word.end - word.begin);
    // With no '=' present, find returns npos and the whole word is the symbol; any old pin is
    // dropped. For example, chord 1 of "C | Dm7 G" becomes "C | Dm7=x5756x G".
    const std::string_view symbol = typed.substr(0, typed.find('='));
    return std::string(text.substr(0, word.begin)) + std::string(symbol) + "=" +
           shapeText(voicing) + std::string(text.substr(word.end));
}

} // namespace tavrin
