/*
 * Works out, once per window start, what each string can offer and what the strings from 1 up to
 * it can reach between them. prepare must run before the queries: it fills each string's
 * candidates from the lowest fret up and then builds the running tone masks and the per-tone
 * highest and lowest pitches over strings 1..s. When doubling is on and unisons are not allowed,
 * it also gives each candidate whose pitch two strings could share a bit of its own.
 */
#include "search/window.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tavrin {

void Window::prepare(int start)
{
    m_start = start;
    unsigned reach = 0;
    bool topReach = false;
    // Row 0 is the empty start of the running tables: no pitch below string 1.
    m_highestPitchBelow[0].fill(Muted);
    m_lowestPitchBelow[0].fill(std::numeric_limits<int>::max());
    for (int s = 1; s <= m_grid.stringCount(); ++s) {
        m_count[index(s)] = 0;
        m_tones[index(s)] = 0;
        m_choicesOfTone[index(s)].fill(0);
        // The first window holds fret 0 already.
        if (m_settings.openAnywhere && start > 0)
            addCandidate(s, 0);
        for (int f = start; f <= topFret(); ++f)
            addCandidate(s, f);
        reach |= m_tones[index(s)];
        // Candidates go in low to high, so only the last one can be on the top fret.
        topReach = topReach || (count(s) > 0 && at(s, count(s) - 1).fret == topFret());
        m_reachBelow[index(s)] = reach;
        m_topReachBelow[index(s)] = topReach;
        // Each string starts from the row below and widens it with its own pitches.
        m_highestPitchBelow[index(s)] = m_highestPitchBelow[index(s - 1)];
        m_lowestPitchBelow[index(s)] = m_lowestPitchBelow[index(s - 1)];
        for (int i = 0; i < count(s); ++i) {
            const int pitch = m_grid.pitch(at(s, i).fret, s);
            int& highest = m_highestPitchBelow[index(s)][index(at(s, i).tone)];
            int& lowest = m_lowestPitchBelow[index(s)][index(at(s, i).tone)];
            highest = std::max(highest, pitch);
            lowest = std::min(lowest, pitch);
        }
    }
    // With doubling off no tone sounds twice, let alone a pitch; with
    // unisons allowed a pitch may sound twice.
    if (!m_settings.doublingOff && !m_settings.allowUnisons)
        assignPitchBits();
}

void Window::addCandidate(int string, int fret)
{
    const int tone = m_grid.at(fret, string);
    if (tone == Muted)
        return;
    Candidate c;
    c.fret = fret;
    c.tone = tone;
    c.toneBit = 1u << tone;
    c.onTopFret = fret == topFret();
    const int offset = fret - m_start;
    // Span 3 gives 0b1111, one bit for each offset 0..3.
    const unsigned allOffsets = (1u << (m_settings.windowSpan + 1)) - 1;
    if (fret > 0) {
        c.fingerBit = 1u << offset;
        // Every offset above the finger is a barre that would cover this string; at offset 1 with
        // span 3 that is 0b1100.
        c.barresBroken = allOffsets & ~((c.fingerBit << 1) - 1);
    } else {
        // An open string is broken by every barre; at the nut, offset 0 is the open fret itself
        // and is left out.
        c.barresBroken = allOffsets & ~(m_start == 0 ? 1u : 0u); // every fret above the nut
    }
    // Choice bit i is the candidate's place in this string's list.
    const int i = m_count[index(string)]++;
    m_candidates[index(string)][index(i)] = c;
    m_tones[index(string)] |= c.toneBit;
    m_choicesOfTone[index(string)][index(tone)] |= 1u << i;
}

void Window::assignPitchBits()
{
    std::array<int, MaxStringCount * MaxCandidates> pitches{};
    std::array<unsigned, MaxStringCount * MaxCandidates> stringsAt{}; // bit s: string s
    std::size_t used = 0;
    // Gives each distinct pitch a slot in the order it is first seen.
    const auto slotOf = [&](int pitch) {
        std::size_t slot = 0;
        while (slot < used && pitches[slot] != pitch)
            ++slot;
        if (slot == used)
            pitches[used++] = pitch;
        return slot;
    };
    // The first pass records the strings that can sound each pitch; the second pass finds the
    // slots it made.
    for (int s = 1; s <= m_grid.stringCount(); ++s)
        for (int i = 0; i < count(s); ++i)
            stringsAt[slotOf(m_grid.pitch(at(s, i).fret, s))] |= 1u << s;
    for (int s = 1; s <= m_grid.stringCount(); ++s)
        for (int i = 0; i < count(s); ++i) {
            Candidate& c = m_candidates[index(s)][index(i)];
            const std::size_t slot = slotOf(m_grid.pitch(c.fret, s));
            // A pitch only one string can sound gets no bit, so it is never checked.
            if (std::popcount(stringsAt[slot]) > 1)
                c.pitchBit = std::uint64_t{1} << slot;
        }
}

} // namespace tavrin
