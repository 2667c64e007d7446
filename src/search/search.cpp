#include "search/search.h"

#include "search/notegrid.h"
#include "search/rules.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
    unsigned forbidden = 0; // tones no string below may sound
    int topTone = Muted;    // tone of the highest sounding string so far
    int frettedCount = 0;   // strings held down, open ones not counted
    bool topFretHit = false;
    std::uint64_t pitchMask = 0; // the window's pitch bits of the sounding strings
};

struct Candidate {
    int fret;
    int tone;
    // The candidate's pitch as a bit of the window's pitches; 0 when no other
    // string can sound that pitch in this window, so it never needs a check.
    std::uint64_t pitchBit;
};

// A string offers at most a mute, the open string and a wide window's frets.
constexpr int MaxCandidates = WideSpan + 3;
constexpr Candidate MutedCandidate{Muted, Muted, 0};

// Walks the combinations of each window in odometer order as a descent from
// string 6 to string 1. A branch is cut as soon as the strings chosen so far
// break a rule whatever the remaining strings do, and a complete combination
// gets the rules that only it can decide; so the voicings found, and their
// order, are those of trying every combination against every rule. Each
// string is a level of its own at compile time, so the descent unrolls into
// six nested loops.
class Searcher {
public:
    Searcher(const SearchSettings& settings, const MutingPatterns& patterns, int limit,
             SearchResult& result)
        : m_settings(settings), m_grid(settings), m_result(result), m_limit(limit)
    {
        m_combination.windowSpan = settings.windowSpan;
        m_essentialMask = static_cast<unsigned>(settings.toneEssential.to_ulong());
        computeAllowedPrefixes(allowedSoundMasks(patterns));
        computeForbiddenTones();
    }

    void run()
    {
        const int span = m_settings.windowSpan;
        Partial start;
        if (m_settings.bassTone != AnyTone)
            start.forbidden = AllTones & ~toneBit(m_settings.bassTone);
        const int highest = m_settings.instrument.highestFret();
        for (int windowStart = 0; windowStart + span <= highest; ++windowStart) {
            prepareWindow(windowStart);
            if (!descend<StringCount>(start))
                return;
        }
    }

private:
    void computeAllowedPrefixes(const std::bitset<SoundMaskCount>& allowedPatterns)
    {
        // m_prefixAllowed[s][mask >> (s-1)]: some sound mask that the muting
        // rule lets through starts (from string 6) with the choices for 6..s.
        for (unsigned mask = 1; mask < SoundMaskCount; ++mask) {
            if (m_settings.standardMuting && !allowedPatterns[mask])
                continue;
            for (int s = 1; s <= StringCount + 1; ++s)
                m_prefixAllowed[idx(s)][mask >> (s - 1)] = true;
        }
    }

    // m_forbiddenAfter[t]: the tones that no higher string may sound once a
    // string sounds t: t itself with doubling off, and the tones an interval
    // filter keeps above t.
    void computeForbiddenTones()
    {
        for (const auto& [enabled, upper, lower] :
             {std::tuple{m_settings.noRtMaj7, RootTone, MajorSeventhTone},
              std::tuple{m_settings.noMaj3Augm9, MajorThirdTone, MinorThirdTone},
              std::tuple{m_settings.no713, SeventhTone, ThirteenthTone}}) {
            if (enabled)
                m_forbiddenAfter[idx(lower)] |= toneBit(upper);
        }
        if (m_settings.doublingOff)
            for (int t = 0; t < ToneCountPerOctave; ++t)
                m_forbiddenAfter[idx(t)] |= toneBit(t);
    }

    void prepareWindow(int start)
    {
        const int span = m_settings.windowSpan;
        m_combination.windowStart = start;
        m_topFret = start + span;
        unsigned reach = 0;
        bool topReach = false;
        for (int s = 1; s <= StringCount; ++s) {
            int& count = m_candidateCount[idx(s)];
            count = 0;
            // Window 0 holds fret 0 already.
            if (m_settings.openAnywhere && start > 0)
                addCandidate(s, 0, count);
            for (int f = start; f <= start + span; ++f)
                addCandidate(s, f, count);
            for (int i = 0; i < count; ++i)
                reach |= toneBit(m_candidates[idx(s)][idx(i)].tone);
            topReach =
                topReach || (count > 0 && m_candidates[idx(s)][idx(count - 1)].fret == m_topFret);
            m_reachBelow[idx(s)] = reach; // tones strings 1..s can sound
            m_topReachBelow[idx(s)] = topReach;
        }
        m_topFretNeeded = start > 0;
        if (!m_settings.doublingOff) // with doubling off one tone, let alone a pitch, sounds once
            assignPitchBits();
    }

    void addCandidate(int string, int fret, int& count)
    {
        const int tone = m_grid.at(fret, string);
        if (tone != Muted)
            m_candidates[idx(string)][idx(count++)] = {fret, tone, 0};
    }

    // Gives a bit to each pitch that two strings can sound in this window, so
    // that the descent keeps them apart with one mask.
    void assignPitchBits()
    {
        std::array<int, StringCount * MaxCandidates> pitches{};
        std::array<unsigned, StringCount * MaxCandidates> stringsAt{}; // bit s: string s
        std::size_t count = 0;
        const auto slotOf = [&](int pitch) {
            std::size_t slot = 0;
            while (slot < count && pitches[slot] != pitch)
                ++slot;
            if (slot == count)
                pitches[count++] = pitch;
            return slot;
        };
        for (int s = 1; s <= StringCount; ++s)
            for (int i = 0; i < m_candidateCount[idx(s)]; ++i)
                stringsAt[slotOf(m_grid.pitch(m_candidates[idx(s)][idx(i)].fret, s))] |= 1u << s;
        for (int s = 1; s <= StringCount; ++s)
            for (int i = 0; i < m_candidateCount[idx(s)]; ++i) {
                Candidate& c = m_candidates[idx(s)][idx(i)];
                const std::size_t slot = slotOf(m_grid.pitch(c.fret, s));
                if (std::popcount(stringsAt[slot]) > 1)
                    c.pitchBit = std::uint64_t{1} << slot;
            }
    }

    // Chooses string S: mute first, then its frets from low to high. False
    // when the limit ended the search.
    template <int S>
    bool descend(const Partial& p)
    {
        if (S != m_settings.melodyString && !choose<S>(p, MutedCandidate))
            return false;
        if (S < m_settings.melodyString)
            return true; // strings above the melody string stay muted
        unsigned allowed = AllTones & ~p.forbidden;
        if constexpr (S == 1)
            allowed &= lastStringTones(p);
        for (int i = 0; i < m_candidateCount[idx(S)]; ++i) {
            const Candidate& c = m_candidates[idx(S)][idx(i)];
            if ((allowed & toneBit(c.tone)) && !(p.pitchMask & c.pitchBit) && !choose<S>(p, c))
                return false;
        }
        return true;
    }

    template <int S>
    bool choose(const Partial& before, const Candidate& candidate)
    {
        const int fret = candidate.fret;
        const int tone = candidate.tone;
        Partial p = before;
        if (tone != Muted) {
            p.pitchMask |= candidate.pitchBit;
            p.forbidden = (before.soundMask ? before.forbidden : 0) | m_forbiddenAfter[idx(tone)];
            p.soundMask |= 1u << (S - 1);
            p.toneMask |= toneBit(tone);
            p.topTone = tone;
            p.frettedCount += fret > 0 ? 1 : 0;
            p.topFretHit = p.topFretHit || fret == m_topFret;
        }
        if (!completable(S - 1, p))
            return true;
        m_combination.fretAt[idx(S)] = fret;
        m_combination.toneAt[idx(S)] = tone;
        m_voicing.set(S, fret);
        // The text is laid out string by string on the way down, string 6 first.
        m_textEnd[idx(S - 1)] =
            m_textEnd[idx(S)] + VoicingText::writeField(m_text, m_textEnd[idx(S)], fret);
        if constexpr (S == 1)
            return passesLastRules(p) ? record() : true;
        else
            return descend<S - 1>(p);
    }

    // The tones string 1 may still sound: the last string must supply the
    // melody and whatever essential tone is missing.
    unsigned lastStringTones(const Partial& p) const
    {
        unsigned wanted = AllTones;
        if (m_settings.melodyTone != AnyTone)
            wanted = toneBit(m_settings.melodyTone);
        if (const unsigned missing = m_essentialMask & ~p.toneMask)
            wanted &= missing;
        return wanted;
    }

    // Whether strings rest..1, still to be chosen, can complete `p` to a
    // voicing that passes. With none left (rest 0) this is the full test of
    // the muting set, the top fret, the essential tones and the melody tone.
    bool completable(int rest, const Partial& p) const
    {
        if (!m_prefixAllowed[idx(rest + 1)][p.soundMask >> rest])
            return false;
        if (m_topFretNeeded && !p.topFretHit && !m_topReachBelow[idx(rest)])
            return false;
        const unsigned reach = m_reachBelow[idx(rest)];
        const unsigned missing = m_essentialMask & ~p.toneMask;
        if (missing != 0 && ((missing & ~reach) != 0 || std::popcount(missing) > rest))
            return false;
        if (m_settings.melodyTone != AnyTone && p.topTone != m_settings.melodyTone) {
            // The melody must still come from a string below, and cannot when
            // a string above has made it a forbidden tone.
            const unsigned melody = toneBit(m_settings.melodyTone);
            if (!(reach & melody) || (p.soundMask && (p.forbidden & melody)))
                return false;
        }
        return true;
    }

    // The rules the descent cannot decide before every string is chosen. All
    // the others have been enforced on the way down.
    bool passesLastRules(const Partial& p) const
    {
        if (m_settings.noMin2Top) {
            const int top = std::countr_zero(p.soundMask) + 1;
            if (top < StringCount && m_combination.fretAt[idx(top + 1)] != Muted &&
                m_grid.pitch(m_combination.fretAt[idx(top)], top) -
                        m_grid.pitch(m_combination.fretAt[idx(top + 1)], top + 1) ==
                    1)
                return false;
        }
        // Four fretted strings can never need a fifth finger.
        return p.frettedCount <= 4 || fingersNeeded(m_combination) <= 4;
    }

    bool record()
    {
        m_result.rows.push_back(m_voicing);
        m_result.texts.emplace_back(m_text, m_textEnd[0]);
        if (m_result.foundCount() > m_limit) {
            m_result.rows.clear();
            m_result.texts.clear();
            m_result.stoppedAtLimit = true;
            return false;
        }
        return true;
    }

    const SearchSettings& m_settings;
    NoteGrid m_grid;
    SearchResult& m_result;
    int m_limit;
    Combination m_combination;
    Voicing m_voicing;
    std::array<char, VoicingText::Capacity> m_text{};
    std::array<std::size_t, StringCount + 1> m_textEnd{}; // where string s-1's field starts
    unsigned m_essentialMask = 0;
    std::array<unsigned, 12> m_forbiddenAfter{};
    std::array<std::array<bool, SoundMaskCount>, StringCount + 2> m_prefixAllowed{};
    std::array<std::array<Candidate, MaxCandidates - 1>, StringCount + 1> m_candidates{};
    std::array<int, StringCount + 1> m_candidateCount{};
    std::array<unsigned, StringCount + 1> m_reachBelow{};
    std::array<bool, StringCount + 1> m_topReachBelow{};
    int m_topFret = 0;
    bool m_topFretNeeded = false;
};

} // namespace

SearchResult runSearch(const SearchSettings& settings, const MutingPatterns& patterns, int limit)
{
    SearchResult result;
    const auto kept = static_cast<std::size_t>(std::min(limit, MaxVoicings)) + 1;
    result.rows.reserve(kept);
    result.texts.reserve(kept);
    Searcher(settings, patterns, limit, result).run();
    return result;
}

std::string statusText(const SearchResult& result)
{
    if (result.stoppedAtLimit)
        return std::string(NarrowSearchText);
    return foundText(result.foundCount());
}

std::string foundText(int count)
{
    return std::to_string(count) + (count == 1 ? " voicing found" : " voicings found");
}

} // namespace tavrin
