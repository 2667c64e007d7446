#include "search/search.h"

#include "search/notegrid.h"
#include "search/rules.h"

#include <bit>
#include <tuple>

namespace tavrin {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }
unsigned toneBit(int tone) { return 1u << tone; }
constexpr unsigned AllTones = 0xfff;

// What the strings chosen so far (6 down to the current one) have fixed.
struct Partial {
    unsigned soundMask = 0; // bit s-1: string s sounds
    unsigned toneMask = 0;  // bit t: some string sounds tone t
    int topTone = Muted;    // tone of the highest sounding string so far
    int frettedCount = 0;   // strings held down, open ones not counted
    bool topFretHit = false;
};

// Walks the combinations of each window in odometer order as a descent from
// string 6 to string 1. A branch is cut as soon as the strings chosen so far
// break a rule whatever the remaining strings do, and a complete combination
// gets the rules that only it can decide; so the voicings found, and their
// order, are those of trying every combination against every rule.
class Searcher {
public:
    Searcher(const SearchSettings& settings, const MutingPatterns& patterns, SearchResult& result)
        : m_rules(settings, patterns), m_grid(settings), m_result(result)
    {
        const SearchSettings& s = m_rules.settings;
        m_combination.windowSpan = s.windowSpan;
        m_essentialMask = static_cast<unsigned>(s.toneEssential.to_ulong());
        computeAllowedPrefixes();
        for (const auto& [enabled, upper, lower] :
             {std::tuple{s.noRtMaj7, RootTone, MajorSeventhTone},
              std::tuple{s.noMaj3Augm9, MajorThirdTone, MinorThirdTone},
              std::tuple{s.no713, SeventhTone, ThirteenthTone}}) {
            if (enabled)
                m_blockedBy[idx(upper)] |= toneBit(lower);
        }
    }

    void run()
    {
        const int span = m_rules.settings.windowSpan;
        for (int start = 0; start + span <= FretCount; ++start) {
            prepareWindow(start);
            if (!descend(StringCount, Partial{}))
                return;
        }
    }

private:
    struct Candidate {
        int fret;
        int tone;
    };

    void computeAllowedPrefixes()
    {
        // m_prefixAllowed[s][mask >> (s-1)]: some pattern the muting rule lets
        // through starts (from string 6) with the choices made for strings 6..s.
        for (unsigned mask = 1; mask < SoundMaskCount; ++mask) {
            if (m_rules.settings.standardMuting && !m_rules.allowedPatterns[mask])
                continue;
            for (int s = 1; s <= StringCount + 1; ++s)
                m_prefixAllowed[idx(s)][mask >> (s - 1)] = true;
        }
    }

    void prepareWindow(int start)
    {
        const int span = m_rules.settings.windowSpan;
        m_combination.windowStart = start;
        m_topFret = start + span;
        unsigned reach = 0;
        bool topReach = false;
        for (int s = 1; s <= StringCount; ++s) {
            int& count = m_candidateCount[idx(s)];
            count = 0;
            for (int f = start; f <= start + span; ++f) {
                const int tone = m_grid.at(f, s);
                if (tone == Muted)
                    continue;
                m_candidates[idx(s)][idx(count++)] = {f, tone};
                reach |= toneBit(tone);
                topReach = topReach || f == m_topFret;
            }
            m_reachBelow[idx(s)] = reach; // tones strings 1..s can sound
            m_topReachBelow[idx(s)] = topReach;
        }
        m_topFretNeeded = start > 0;
    }

    // Chooses string s (mute first, then its frets from low to high), strings
    // above s (higher numbers) being chosen already. False when the limit ended
    // the search.
    bool descend(int s, const Partial& partial)
    {
        if (!tryChoice(s, partial, Muted, Muted))
            return false;
        const unsigned wanted = s == 1 ? lastStringTones(partial) : AllTones;
        for (int i = 0; i < m_candidateCount[idx(s)]; ++i) {
            const Candidate& c = m_candidates[idx(s)][idx(i)];
            if ((wanted & toneBit(c.tone)) && !tryChoice(s, partial, c.fret, c.tone))
                return false;
        }
        return true;
    }

    // The tones string 1 may still sound: the last string must supply the
    // melody and whatever essential tone is missing.
    unsigned lastStringTones(const Partial& p) const
    {
        unsigned wanted = AllTones;
        if (m_rules.settings.melodyTone != AnyTone)
            wanted = toneBit(m_rules.settings.melodyTone);
        if (const unsigned missing = m_essentialMask & ~p.toneMask)
            wanted &= missing;
        return wanted;
    }

    bool tryChoice(int s, const Partial& before, int fret, int tone)
    {
        Partial p = before;
        if (tone != Muted) {
            if (!canSound(s, before, tone))
                return true;
            p.soundMask |= 1u << (s - 1);
            p.toneMask |= toneBit(tone);
            p.topTone = tone;
            p.frettedCount += fret > 0 ? 1 : 0;
            p.topFretHit = p.topFretHit || fret == m_topFret;
        } else if (s == m_rules.settings.melodyString) {
            return true;
        }
        m_combination.fretAt[idx(s)] = fret;
        m_combination.toneAt[idx(s)] = tone;
        if (!completable(s - 1, p))
            return true;
        if (s == 1)
            return passesLastRules(p) ? record() : true;
        return descend(s - 1, p);
    }

    // Cuts that depend only on the strings chosen so far and the new tone.
    bool canSound(int s, const Partial& before, int tone) const
    {
        const SearchSettings& settings = m_rules.settings;
        if (settings.melodyString != AnyString && s < settings.melodyString)
            return false; // strings above the melody string stay muted
        if (settings.doublingOff && (before.toneMask & toneBit(tone)))
            return false;
        if (settings.bassTone != AnyTone && before.soundMask == 0 && tone != settings.bassTone)
            return false; // the first sounding string is the bass
        if (m_blockedBy[idx(tone)] & before.toneMask)
            return false; // a lower string already sounds the tone that must stay above
        if (s == 2 && settings.windowSpan == WideSpan && tone == m_combination.toneAt[3])
            return false; // unison of strings 2 and 3
        return true;
    }

    // Whether strings rest..1, still to be chosen, can complete `p` to a
    // voicing that passes. With none left (rest 0) this is the full test of
    // the muting set, the top fret, the essential tones and the melody tone.
    bool completable(int rest, const Partial& p) const
    {
        const SearchSettings& settings = m_rules.settings;
        if (!m_prefixAllowed[idx(rest + 1)][p.soundMask >> rest])
            return false;
        if (m_topFretNeeded && !p.topFretHit && !m_topReachBelow[idx(rest)])
            return false;
        const unsigned reach = m_reachBelow[idx(rest)];
        const unsigned missing = m_essentialMask & ~p.toneMask;
        if (missing != 0 && ((missing & ~reach) != 0 || std::popcount(missing) > rest))
            return false;
        if (settings.melodyTone != AnyTone && p.topTone != settings.melodyTone) {
            // The melody must still come from a string below; with doubling off
            // it cannot if some string already sounds it.
            const unsigned melody = toneBit(settings.melodyTone);
            if (!(reach & melody) || (settings.doublingOff && (p.toneMask & melody)))
                return false;
        }
        return true;
    }

    // The rules the descent cannot decide before every string is chosen. All
    // the others have been enforced on the way down.
    bool passesLastRules(const Partial& p) const
    {
        if (m_rules.settings.noMin2Top) {
            const int top = std::countr_zero(p.soundMask) + 1;
            if (top < StringCount) {
                // Strings 2 and 3 are a major third apart, other neighbours a fourth.
                const int semitoneBelow = m_combination.fretAt[idx(top)] + (top == 2 ? 3 : 4);
                if (m_combination.fretAt[idx(top + 1)] == semitoneBelow)
                    return false;
            }
        }
        // Four fretted strings can never need a fifth finger.
        return p.frettedCount <= 4 || fingersNeeded(m_combination) <= 4;
    }

    bool record()
    {
        Voicing& voicing = m_result.rows.emplace_back();
        for (int s = 1; s <= StringCount; ++s)
            voicing.set(s, m_combination.fretAt[idx(s)]);
        m_result.texts.emplace_back(voicing);
        if (m_result.foundCount() > MaxVoicings) {
            m_result.rows.clear();
            m_result.texts.clear();
            m_result.stoppedAtLimit = true;
            return false;
        }
        return true;
    }

    RuleSet m_rules;
    NoteGrid m_grid;
    SearchResult& m_result;
    Combination m_combination;
    unsigned m_essentialMask = 0;
    std::array<unsigned, 12> m_blockedBy{}; // tone -> tones that may not lie below it
    std::array<std::array<bool, SoundMaskCount>, StringCount + 2> m_prefixAllowed{};
    std::array<std::array<Candidate, WideSpan + 1>, StringCount + 1> m_candidates{};
    std::array<int, StringCount + 1> m_candidateCount{};
    std::array<unsigned, StringCount + 1> m_reachBelow{};
    std::array<bool, StringCount + 1> m_topReachBelow{};
    int m_topFret = 0;
    bool m_topFretNeeded = false;
};

} // namespace

SearchResult runSearch(const SearchSettings& settings, const MutingPatterns& patterns)
{
    SearchResult result;
    result.rows.reserve(MaxVoicings + 1);
    result.texts.reserve(MaxVoicings + 1);
    Searcher(settings, patterns, result).run();
    return result;
}

std::string statusText(const SearchResult& result)
{
    if (result.stoppedAtLimit)
        return std::string(NarrowSearchText);
    return std::to_string(result.foundCount()) + std::string(FoundSuffix);
}

} // namespace tavrin
