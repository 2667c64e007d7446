/*
 * Keeps a progression's path search within a budget of pairs of candidates of consecutive chords.
 * The pairs are the sum, over each chord and the one after it, of their counts of candidates, a
 * pinned chord counting one. Past MaxProgressionPairs, each Tightening that the first chord's
 * settings leave loose is applied to every unpinned chord's settings and searched again, each
 * distinct settings once. The option whose counts give the least measure is suggested, provided it
 * is below the untightened measure and every chord keeps a voicing; otherwise pinning chords is
 * suggested.
 */
#include "progression/progressionbudget.h"

#include "search/search.h"

#include <array>
#include <vector>

namespace tavrin {

namespace {

// A setting that, switched back to its default, may shrink every chord's
// candidates; named as tavrin-find's option says it.
struct Tightening {
    // The option as the suggestion prints it.
    const char* option;
    bool (*isLoose)(const SearchSettings&);
    void (*tighten)(SearchSettings&);
};

// Order matters on ties: shrinkingOption only replaces its choice on a strictly smaller measure,
// so the earlier option wins.
const auto Tightenings = std::to_array<Tightening>({
    {"without --open-anywhere", [](const SearchSettings& s) { return s.openAnywhere; },
     [](SearchSettings& s) { s.openAnywhere = false; }},
    {"without --wide", [](const SearchSettings& s) { return s.windowSpan == WideSpan; },
     [](SearchSettings& s) { s.windowSpan = NormalSpan; }},
    {"--doubling off", [](const SearchSettings& s) { return !s.doublingOff; },
     [](SearchSettings& s) { s.doublingOff = true; }},
    {"--unisons off", [](const SearchSettings& s) { return !s.doublingOff && s.allowUnisons; },
     [](SearchSettings& s) { s.allowUnisons = false; }},
    {"--muting standard", [](const SearchSettings& s) { return !s.standardMuting; },
     [](SearchSettings& s) { s.standardMuting = true; }},
    {"--filters all",
     [](const SearchSettings& s) {
         // Loose when any of the four filters is off; tightening switches all four on together.
         return !s.noMinorSecondOnTop || !s.noRootAboveMajorSeventh ||
                !s.noMajorThirdAboveSharpNinth || !s.noSeventhAboveThirteenth;
     },
     [](SearchSettings& s) {
         s.noMinorSecondOnTop = s.noRootAboveMajorSeventh = s.noMajorThirdAboveSharpNinth =
             s.noSeventhAboveThirteenth = true;
     }},
});

// Counts {3, 4, 2} give 3 x 4 + 4 x 2 = 20; fewer than two chords give 0.
std::uint64_t pairsOf(const std::vector<std::uint64_t>& counts)
{
    std::uint64_t pairs = 0;
    for (std::size_t k = 1; k < counts.size(); ++k)
        pairs += counts[k - 1] * counts[k];
    return pairs;
}

double pairMeasure(const std::vector<std::uint64_t>& counts)
{
    return static_cast<double>(pairsOf(counts));
}

// How many voicings each chord has under `tightening`: none when a chord
// would have none left. Each distinct chord is searched once.
std::optional<std::vector<std::uint64_t>> countsTightened(const Progression& progression,
                                                          const Tightening& tightening,
                                                          const MutingPatterns& patterns)
{
    std::vector<std::pair<SearchSettings, std::uint64_t>> searched;
    std::vector<std::uint64_t> counts;
    for (const ProgressionChord& chord : progression.chords) {
        // A pinned chord keeps its one voicing and is not searched.
        if (chord.pin) {
            counts.push_back(1);
            continue;
        }
        SearchSettings settings = chord.settings;
        tightening.tighten(settings);
        std::optional<std::uint64_t> count;
        // A linear scan of the settings already searched under this tightening.
        for (const auto& [done, found] : searched)
            if (done == settings)
                count = found;
        if (!count) {
            const SearchResult result = runSearch(settings, patterns);
            // A search stopped at its limit counts as MaxVoicings voicings.
            count = result.stoppedAtLimit ? static_cast<std::uint64_t>(MaxVoicings)
                                          : result.rows.size();
            searched.emplace_back(settings, *count);
        }
        // A chord left with no voicing rules this tightening out.
        if (*count == 0)
            return std::nullopt;
        counts.push_back(*count);
    }
    return counts;
}

} // namespace

std::uint64_t candidatePairs(const Progression& progression)
{
    std::vector<std::uint64_t> counts;
    for (const ProgressionChord& chord : progression.chords)
        counts.push_back(chord.pin ? 1 : chord.voicings.size());
    return pairsOf(counts);
}

std::optional<std::string> shrinkingOption(const Progression& progression,
                                           const MutingPatterns& patterns, CandidateMeasure measure)
{
    std::vector<std::uint64_t> given;
    for (const ProgressionChord& chord : progression.chords)
        given.push_back(chord.pin ? 1 : chord.voicings.size());
    std::optional<std::string> option;
    double least = measure(given);
    // Looseness is judged on the first chord's settings alone; front() needs a chord, and past the
    // pair limit there are at least two.
    const SearchSettings& settings = progression.chords.front().settings;
    for (const Tightening& tightening : Tightenings) {
        if (!tightening.isLoose(settings))
            continue;
        const auto counts = countsTightened(progression, tightening, patterns);
        // Strictly less, so a tightening that does not shrink the measure is never suggested.
        if (counts && measure(*counts) < least) {
            least = measure(*counts);
            option = tightening.option;
        }
    }
    return option;
}

std::optional<std::string> progressionTooComplex(const Progression& progression,
                                                 const MutingPatterns& patterns)
{
    if (candidatePairs(progression) <= MaxProgressionPairs)
        return std::nullopt;
    // With no option that shrinks the measure, pinning chords is suggested.
    return "progression too complex: try " + shrinkingOption(progression, patterns, pairMeasure)
                                                 .value_or("pinning chords (SYMBOL=SHAPE)");
}

} // namespace tavrin
