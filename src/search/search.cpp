#include "search/search.h"

#include "search/notegrid.h"
#include "search/rules.h"
#include "search/ruletable.h"
#include "search/window.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

namespace tavrin {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }
unsigned toneBit(int tone) { return 1u << tone; }
constexpr unsigned AllTones = 0xfff;
constexpr int FingerCount = 4;

// What the strings chosen so far (the highest number down to the current
// one) have fixed.
struct Partial {
    unsigned soundMask = 0; // bit s-1: string s sounds
    unsigned toneMask = 0;  // bit t: some string sounds tone t
    unsigned forbidden = 0; // tones no string below may sound
    int topTone = Muted;    // tone of the highest sounding string so far
    // Re-entrant tunings: the highest and lowest pitch so far, and the
    // tone of the lowest (topTone is then the highest pitch's).
    int topPitch = Muted;
    int bottomPitch = std::numeric_limits<int>::max();
    int bottomTone = Muted;
    // Fingers so far, counted as fingersNeeded does but from the last string up:
    // a finger on offset o serves the next string there too (a barre) unless
    // a string between sounds lower.
    int fingers = 0;
    unsigned fingerOffsets = 0; // bit o: some finger holds fret windowStart + o
    unsigned barresBroken = 0;  // bit o: that finger cannot reach further
    bool topFretHit = false;
    std::uint64_t pitchMask = 0; // the window's pitch bits of the sounding strings
};

constexpr Candidate MutedCandidate{};

// The rules that speak of top, bottom, above or below, but for the melody
// and bass tones, which the descent itself decides.
constexpr std::array PitchOrderRules{Rule::MelodyString, Rule::NoMin2Top, Rule::NoRootAboveMaj7,
                                     Rule::NoMaj3AboveSharp9, Rule::No7Above13};

// Walks the combinations of each window in odometer order as a descent from
// the highest-numbered string to string 1. A branch is cut as soon as the strings chosen so far
// break a rule whatever the remaining strings do, and a complete combination
// gets the rules that only it can decide; so the voicings found, and their
// order, are those of trying every combination against every rule. Each
// string is a level of its own at compile time, so the descent unrolls into
// one nested loop a string, for an instrument of `Strings` strings.
//
// In a re-entrant tuning (ByPitch) which string is on top depends on the
// pitches of all of them: a branch is cut once no string left can bring the
// melody tone above, or the bass tone below, every pitch so far, and the
// other rules of top, bottom, above and below are left to the complete
// combination, which the plain rules then judge.
template <int Strings, bool ByPitch>
class Searcher {
public:
    Searcher(const SearchSettings& settings, const MutingPatterns& patterns, int limit,
             SearchResult& result)
        : m_settings(settings), m_grid(settings), m_window(settings, m_grid), m_result(result),
          m_limit(limit)
    {
        if constexpr (ByPitch) {
            m_rules.emplace(settings, patterns);
            choosePitchRules();
        }
        m_combination.windowSpan = settings.windowSpan;
        m_combination.stringCount = Strings;
        m_combination.byPitch = ByPitch;
        m_voicing = Voicing(Strings);
        m_essentialMask = static_cast<unsigned>(settings.toneEssential.to_ulong());
        computeAllowedPrefixes(allowedSoundMasks(patterns, Strings));
        computeForbiddenTones();
    }

    void run()
    {
        const int span = m_settings.windowSpan;
        Partial start;
        if (!ByPitch && m_settings.bassTone != AnyTone)
            start.forbidden = AllTones & ~toneBit(m_settings.bassTone);
        const int highest = m_settings.instrument.highestFret();
        for (int windowStart = 0; windowStart + span <= highest; ++windowStart) {
            m_window.prepare(windowStart);
            m_combination.windowStart = windowStart;
            m_topFret = m_window.topFret();
            m_topFretNeeded = windowStart > 0;
            if (!descend<Strings>(start))
                return;
        }
    }

private:
    void computeAllowedPrefixes(const std::bitset<SoundMaskCount>& allowedPatterns)
    {
        // m_prefixAllowed[s][mask >> (s-1)]: some sound mask that the muting
        // rule lets through starts (from the last string) with the choices
        // for the last string down to s.
        for (unsigned mask = 1; mask < (1u << Strings); ++mask) {
            if (m_settings.standardMuting && !allowedPatterns[mask])
                continue;
            for (int s = 1; s <= Strings + 1; ++s)
                m_prefixAllowed[idx(s)][mask >> (s - 1)] = true;
        }
    }

    // m_forbiddenAfter[t]: the tones that no higher string may sound once a
    // string sounds t: t itself with doubling off, and the tones an interval
    // filter keeps above t. The bottom string forbids the same, but for a
    // slash symbol's bass, which the filters pass over.
    void computeForbiddenTones()
    {
        const bool slashBass = m_settings.slashBass && m_settings.bassTone != AnyTone;
        for (const RuleRow& row : ruleTable())
            if (!ByPitch && row.order.upper != -1 && switchedOn(row, m_settings))
                m_forbiddenAfter[idx(row.order.lower)] |= toneBit(row.order.upper);
        for (int t = 0; t < ToneCountPerOctave; ++t) {
            if (m_settings.doublingOff)
                m_forbiddenAfter[idx(t)] |= toneBit(t);
            const unsigned doubling = m_settings.doublingOff ? toneBit(t) : 0;
            m_forbiddenAfterBottom[idx(t)] = slashBass ? doubling : m_forbiddenAfter[idx(t)];
        }
    }

    // Chooses string S: mute first, then its frets from low to high. False
    // when the limit ended the search.
    template <int S>
    bool descend(const Partial& p)
    {
        if constexpr (S == 1) {
            return descendLast(p);
        } else {
            if (S != m_settings.melodyString && !choose<S>(p, MutedCandidate))
                return false;
            if (!ByPitch && S < m_settings.melodyString)
                return true; // strings above the melody string stay muted
            const unsigned allowed = AllTones & ~p.forbidden;
            for (int i = 0; i < m_window.count(S); ++i) {
                const Candidate& c = m_window.at(S, i);
                if ((allowed & c.toneBit) && !(p.pitchMask & c.pitchBit) && !choose<S>(p, c))
                    return false;
            }
            return true;
        }
    }

    template <int S>
    bool choose(const Partial& before, const Candidate& candidate)
    {
        const int fret = candidate.fret;
        const int tone = candidate.tone;
        Partial p = before;
        if (tone != Muted) {
            p.pitchMask |= candidate.pitchBit;
            p.forbidden = before.soundMask ? before.forbidden | m_forbiddenAfter[idx(tone)]
                                           : m_forbiddenAfterBottom[idx(tone)];
            p.soundMask |= 1u << (S - 1);
            p.toneMask |= candidate.toneBit;
            if constexpr (ByPitch)
                followPitch(p, tone, m_grid.pitch(fret, S));
            else
                p.topTone = tone;
            p.topFretHit = p.topFretHit || candidate.onTopFret;
            p.fingers = fingersWith(before, candidate);
            if (p.fingers > FingerCount)
                return true;
            p.fingerOffsets |= candidate.fingerBit;
            p.barresBroken = (p.barresBroken & ~candidate.fingerBit) | candidate.barresBroken;
        }
        if (!completable(S - 1, p))
            return true;
        m_combination.fretAt[idx(S)] = fret;
        m_combination.toneAt[idx(S)] = tone;
        if constexpr (ByPitch)
            m_combination.pitchAt[idx(S)] = tone == Muted ? Muted : m_grid.pitch(fret, S);
        m_voicing.set(S, fret);
        // The text is laid out string by string on the way down, the last string first.
        m_textEnd[idx(S - 1)] =
            m_textEnd[idx(S)] + VoicingText::writeField(m_text, m_textEnd[idx(S)], fret);
        return descend<S - 1>(p);
    }

    // String 1 ends every combination, and nothing below it is left to
    // choose: each of its choices is decided and recorded at once, without
    // the bookkeeping a further descent would need.
    bool descendLast(const Partial& p)
    {
        if (m_settings.melodyString != 1 && completable(0, p) &&
            !hasMinorSecondOnTop(std::countr_zero(p.soundMask) + 1) && passesByPitch(Muted) &&
            !record(Muted))
            return false;
        if ((!ByPitch && m_settings.melodyString > 1) || !m_prefixAllowed[1][p.soundMask | 1u])
            return true;
        // The strings above string 1 left room for any essential tone still missing and
        // for the melody, so these tones are all string 1 needs.
        const unsigned allowed = AllTones & ~p.forbidden & lastStringTones(p);
        const bool topFretMissing = m_topFretNeeded && !p.topFretHit;
        for (unsigned choices = m_window.choicesSounding(1, allowed); choices != 0;
             choices &= choices - 1) {
            const Candidate& c = m_window.at(1, std::countr_zero(choices));
            if ((p.pitchMask & c.pitchBit) || (topFretMissing && c.fret != m_topFret))
                continue;
            if (fingersWith(p, c) > FingerCount || !keepsMelodyAndBass(p, c))
                continue;
            m_combination.fretAt[1] = c.fret;
            if (!hasMinorSecondOnTop(1) && passesByPitch(c.fret) && !record(c.fret))
                return false;
        }
        return true;
    }

    // The tones string 1 may still sound: the last string must supply the
    // melody and whatever essential tone is missing.
    unsigned lastStringTones(const Partial& p) const
    {
        unsigned wanted = AllTones;
        if (m_settings.melodyTone != AnyTone && (!ByPitch || p.topTone != m_settings.melodyTone))
            wanted = toneBit(m_settings.melodyTone);
        // In a re-entrant tuning string 1 may have to be the bass too.
        if (ByPitch && m_settings.bassTone != AnyTone && p.bottomTone != m_settings.bassTone)
            wanted &= toneBit(m_settings.bassTone);
        if (const unsigned missing = m_essentialMask & ~p.toneMask)
            wanted &= missing;
        return wanted;
    }

    // Whether strings rest..1, still to be chosen, can complete `p` to a
    // voicing that passes. With none left (rest 0) this is the full test of
    // the muting set, the top fret, the essential tones and the melody tone
    // (and in a re-entrant tuning the bass tone).
    [[gnu::always_inline]] bool completable(int rest, const Partial& p) const
    {
        if (!m_prefixAllowed[idx(rest + 1)][p.soundMask >> rest])
            return false;
        if (m_topFretNeeded && !p.topFretHit && !m_window.topReachBelow(rest))
            return false;
        const unsigned reach = m_window.reachBelow(rest);
        const unsigned missing = m_essentialMask & ~p.toneMask;
        if (missing != 0 && ((missing & ~reach) != 0 || std::popcount(missing) > rest))
            return false;
        if (m_settings.melodyTone != AnyTone && p.topTone != m_settings.melodyTone) {
            // The melody must still come from a string below, and cannot when
            // a string above has made it a forbidden tone; in a re-entrant
            // tuning, it must come above every pitch so far.
            const unsigned melody = toneBit(m_settings.melodyTone);
            if (!(reach & melody) || (p.soundMask && (p.forbidden & melody)))
                return false;
            if (ByPitch && m_window.highestPitchBelow(rest, m_settings.melodyTone) <= p.topPitch)
                return false;
        }
        // In a re-entrant tuning the bass may still come below everything so far.
        if (ByPitch && m_settings.bassTone != AnyTone && p.bottomTone != m_settings.bassTone) {
            const unsigned bass = toneBit(m_settings.bassTone);
            if (!(reach & bass) || (p.soundMask && (p.forbidden & bass)) ||
                m_window.lowestPitchBelow(rest, m_settings.bassTone) >= p.bottomPitch)
                return false;
        }
        return true;
    }

    // A re-entrant tuning's highest and lowest pitch once `pitch` sounds too.
    static void followPitch(Partial& p, int tone, int pitch)
    {
        if (pitch > p.topPitch) {
            p.topPitch = pitch;
            p.topTone = tone;
        }
        if (pitch < p.bottomPitch) {
            p.bottomPitch = pitch;
            p.bottomTone = tone;
        }
    }

    // Whether the No minor 2nd on top filter rejects the combination whose
    // highest sounding string is `top`, once every string is chosen.
    bool hasMinorSecondOnTop(int top) const
    {
        if (ByPitch || !m_settings.noMinorSecondOnTop || top >= Strings)
            return false;
        const int below = m_combination.fretAt[idx(top + 1)];
        return below != Muted &&
               m_grid.pitch(m_combination.fretAt[idx(top)], top) - m_grid.pitch(below, top + 1) ==
                   1;
    }

    // The rules of top, bottom, above and below that can reject anything
    // with these settings; the melody and bass tones the descent decides.
    void choosePitchRules()
    {
        for (const Rule rule : PitchOrderRules) {
            const bool chosen =
                rule == Rule::MelodyString ? m_settings.melodyString != AnyString : true;
            if (chosen && switchedOn(ruleRow(rule), m_settings))
                m_pitchRules[m_pitchRuleCount++] = rule;
        }
    }

    // In a re-entrant tuning, whether string 1 sounding `c` leaves the
    // melody tone on the highest pitch and the bass tone on the lowest.
    bool keepsMelodyAndBass(const Partial& p, const Candidate& c) const
    {
        if constexpr (ByPitch) {
            const int pitch = m_grid.pitch(c.fret, 1);
            const int top = pitch > p.topPitch ? c.tone : p.topTone;
            const int bottom = pitch < p.bottomPitch ? c.tone : p.bottomTone;
            return (m_settings.melodyTone == AnyTone || top == m_settings.melodyTone) &&
                   (m_settings.bassTone == AnyTone || bottom == m_settings.bassTone);
        }
        return true;
    }

    // Whether the complete combination, `lastFret` on string 1, passes the
    // rules that read pitches in a re-entrant tuning.
    bool passesByPitch(int lastFret)
    {
        if constexpr (ByPitch) {
            m_combination.fretAt[1] = lastFret;
            m_combination.toneAt[1] = lastFret == Muted ? Muted : m_grid.at(lastFret, 1);
            m_combination.pitchAt[1] = lastFret == Muted ? Muted : m_grid.pitch(lastFret, 1);
            for (std::size_t i = 0; i < m_pitchRuleCount; ++i)
                if (rejects(m_pitchRules[i], m_combination, *m_rules))
                    return false;
        }
        return true;
    }

    // The fingers `p` needs once `c` is chosen too: one more unless `c` is
    // open or muted, or a finger already there can stretch to it as a barre.
    static int fingersWith(const Partial& p, const Candidate& c)
    {
        return p.fingers + ((c.fingerBit & (~p.fingerOffsets | p.barresBroken)) ? 1 : 0);
    }

    // Keeps the combination with `lastFret` on string 1.
    bool record(int lastFret)
    {
        m_voicing.set(1, lastFret);
        const std::size_t length =
            m_textEnd[1] + VoicingText::writeField(m_text, m_textEnd[1], lastFret);
        m_result.rows.push_back(m_voicing);
        m_result.texts.emplace_back(m_text, length);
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
    Window m_window;
    SearchResult& m_result;
    int m_limit;
    Combination m_combination;
    Voicing m_voicing;
    std::array<char, VoicingText::Capacity> m_text{};
    std::array<std::size_t, std::size_t{Strings} + 1>
        m_textEnd{}; // where string s-1's field starts
    unsigned m_essentialMask = 0;
    std::array<unsigned, 12> m_forbiddenAfter{};
    std::array<unsigned, 12> m_forbiddenAfterBottom{};
    std::array<std::array<bool, (1u << Strings)>, std::size_t{Strings} + 2> m_prefixAllowed{};
    int m_topFret = 0;
    bool m_topFretNeeded = false;
    std::optional<RuleSet> m_rules; // ByPitch only
    std::array<Rule, PitchOrderRules.size()> m_pitchRules{};
    std::size_t m_pitchRuleCount = 0;
};

template <bool ByPitch>
void searchStrings(const SearchSettings& settings, const MutingPatterns& patterns, int limit,
                   SearchResult& result)
{
    static_assert(MinStringCount == 4 && MaxStringCount == 8, "one case a string count");
    switch (settings.instrument.stringCount()) {
    case 4:
        return Searcher<4, ByPitch>(settings, patterns, limit, result).run();
    case 5:
        return Searcher<5, ByPitch>(settings, patterns, limit, result).run();
    case 7:
        return Searcher<7, ByPitch>(settings, patterns, limit, result).run();
    case 8:
        return Searcher<8, ByPitch>(settings, patterns, limit, result).run();
    default:
        return Searcher<GuitarStringCount, ByPitch>(settings, patterns, limit, result).run();
    }
}

} // namespace

SearchResult runSearch(const SearchSettings& settings, const MutingPatterns& patterns, int limit)
{
    SearchResult result;
    const auto kept = static_cast<std::size_t>(std::min(limit, MaxVoicings)) + 1;
    result.rows.reserve(kept);
    result.texts.reserve(kept);
    if (settings.instrument.isReEntrant())
        searchStrings<true>(settings, patterns, limit, result);
    else
        searchStrings<false>(settings, patterns, limit, result);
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
