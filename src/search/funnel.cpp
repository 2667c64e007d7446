/*
 * Counts, for every window the search tries, how many fret combinations each rule is the first to
 * reject and how many pass every rule. FunnelCounter builds a NoteGrid and a RuleSet from the
 * settings; for each window start it fills every string's list of fret choices, then descend
 * recurses from the highest-numbered string down to string 1, where tally asks firstRejectingRule
 * about the finished combination. The one Combination is shared by all levels: each level
 * overwrites only its own string, so higher strings keep their values while lower ones vary.
 * m_funnel only accumulates, so count is meant to run once.
 */
#include "search/funnel.h"

#include "search/notegrid.h"

#include <numeric>

namespace tavrin {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// A mute, the open string above the first window, a wide window's frets.
using Choices = std::array<int, WideSpan + 3>;

// Walks the combinations as one nested loop a string, the last string outermost, filling in
// each string's fret, tone and pitch once per choice rather than once per
// combination.
class FunnelCounter {
public:
    // Span, string count and byPitch hold for every window, so they are set once; byPitch makes
    // the rules compare pitches rather than string numbers on a re-entrant instrument.
    FunnelCounter(const SearchSettings& settings, const MutingPatterns& patterns)
        : m_rules(settings, patterns), m_grid(settings)
    {
        m_combination.windowSpan = settings.windowSpan;
        m_combination.stringCount = m_grid.stringCount();
        m_combination.byPitch = settings.instrument.isReEntrant();
    }

    Funnel count()
    {
        const SearchSettings& settings = m_rules.settings;
        const int highest = settings.instrument.highestFret();
        // A window's top fret is start + windowSpan and must stay within highestFret: with highest
        // 12 and span 3 the starts run 0 to 9, ten windows.
        for (int start = 0; start + settings.windowSpan <= highest; ++start) {
            m_combination.windowStart = start;
            // Every string's choices must be ready before the descent, which reads all of them.
            for (int s = 1; s <= m_grid.stringCount(); ++s)
                prepareChoices(s, start);
            descendFromLastString();
        }
        return m_funnel;
    }

private:
    // Slot 0 is always Muted. The open string is added separately only above the nut, since the
    // window starting at 0 already holds fret 0. Only frets whose tone is selected enter: start 0,
    // span 3, with frets 0 and 2 selected gives Muted, 0, 2 and a count of 3.
    void prepareChoices(int s, int start)
    {
        const SearchSettings& settings = m_rules.settings;
        Choices& choices = m_choices[idx(s)];
        int& count = m_count[idx(s)];
        count = 0;
        choices[idx(count++)] = Muted;
        if (settings.openAnywhere && start > 0 && m_grid.at(0, s) != Muted)
            choices[idx(count++)] = 0;
        for (int f = start; f <= start + settings.windowSpan; ++f)
            if (m_grid.at(f, s) != Muted)
                choices[idx(count++)] = f;
    }

    void descendFromLastString()
    {
        static_assert(MinStringCount == 4 && MaxStringCount == 8, "one case a string count");
        switch (m_grid.stringCount()) {
        case 4:
            return descend<4>();
        case 5:
            return descend<5>();
        case 7:
            return descend<7>();
        case 8:
            return descend<8>();
        default:
            return descend<GuitarStringCount>();
        }
    }

    // S is the string being chosen; a window yields the product of all strings' counts, so six
    // strings with three choices each give 729 tallies.
    template <int S>
    void descend()
    {
        for (int i = 0; i < m_count[idx(S)]; ++i) {
            const int fret = m_choices[idx(S)][idx(i)];
            m_combination.fretAt[idx(S)] = fret;
            // Muted goes into tone and pitch as well, so a rule can test any of the three fields.
            m_combination.toneAt[idx(S)] = fret == Muted ? Muted : m_grid.at(fret, S);
            m_combination.pitchAt[idx(S)] = fret == Muted ? Muted : m_grid.pitch(fret, S);
            if constexpr (S == 1)
                tally();
            else
                descend<S - 1>();
        }
    }

    // Only the first rejecting rule is counted, which keeps pass plus all rejected equal to the
    // number of combinations.
    void tally()
    {
        if (const auto rule = firstRejectingRule(m_combination, m_rules))
            ++m_funnel.rejected[idx(static_cast<int>(*rule))];
        else
            ++m_funnel.pass;
    }

    RuleSet m_rules;
    NoteGrid m_grid;
    Combination m_combination;
    std::array<Choices, MaxStringCount + 1> m_choices{};
    std::array<int, MaxStringCount + 1> m_count{};
    Funnel m_funnel;
};

} // namespace

std::int64_t Funnel::total() const
{
    return std::accumulate(rejected.begin(), rejected.end(), pass);
}

Funnel countFunnel(const SearchSettings& settings, const MutingPatterns& patterns)
{
    return FunnelCounter(settings, patterns).count();
}

} // namespace tavrin
