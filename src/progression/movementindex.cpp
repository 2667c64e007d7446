#include "progression/movementindex.h"

#include "progression/movement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <span>
#include <tuple>

namespace tavrin {

namespace {

constexpr Cost Unreachable = INT64_MAX;
constexpr std::int16_t Far = 127;

using Lane = std::int16_t;

Lane minus(Lane a, Lane b) { return static_cast<Lane>(a - b); }

// Each string's lane all ones when the string is in `mask`, else zero: what
// the distances are masked with, so that no string takes a branch.
constexpr auto StringMasks = [] {
    std::array<std::array<Lane, MaxStringCount>, 1u << MaxStringCount> masks{};
    for (unsigned mask = 0; mask < masks.size(); ++mask)
        for (std::size_t i = 0; i < MaxStringCount; ++i)
            masks[mask][i] = (mask >> i) & 1u ? Lane{-1} : Lane{0};
    return masks;
}();

// The sum of the lanes. Sixteen bits hold it: a lane is at most a few dozen.
template <typename Frets>
int laneSum(const Frets& lanes)
{
    Lane sum = 0;
    for (const Lane lane : lanes)
        sum = static_cast<Lane>(sum + lane);
    return sum;
}

// On one string two voicings of the same instrument differ in pitch by as
// many semitones as they differ in frets: the semitones on the strings of
// `common`. In lanes of 16 bits without a branch, so the compiler makes it a
// few vector instructions.
template <typename Frets>
int fretDistance(const Frets& a, const Frets& b, const Frets& common)
{
    Frets distances{};
    for (std::size_t i = 0; i < a.size(); ++i)
        distances[i] =
            static_cast<Lane>(std::max(minus(a[i], b[i]), minus(b[i], a[i])) & common[i]);
    return laneSum(distances);
}

int handShift(int fromLowest, int toLowest)
{
    return fromLowest > 0 && toLowest > 0 ? std::abs(fromLowest - toLowest) : 0;
}

template <typename Frets>
void widen(Frets& lowest, Frets& highest, const Frets& frets)
{
    for (std::size_t i = 0; i < frets.size(); ++i) {
        lowest[i] = std::min(lowest[i], frets[i]);
        highest[i] = std::max(highest[i], frets[i]);
    }
}

// The strings that sound in one voicing of two and not the other, as
// entering or leaving voices: a table, since std::popcount is a library call
// on processors without POPCNT in the baseline.
constexpr auto EntryCosts = [] {
    std::array<int, 1u << MaxStringCount> costs{};
    for (unsigned mask = 0; mask < costs.size(); ++mask)
        costs[mask] = VoiceEntryCost * std::popcount(mask);
    return costs;
}();

int entryCost(unsigned from, unsigned to) { return EntryCosts[from ^ to]; }

template <typename Pair>
void sortByBound(std::vector<Pair>& bounds)
{
    std::sort(bounds.begin(), bounds.end(),
              [](const Pair& a, const Pair& b) { return a.first < b.first; });
}

} // namespace

MovementIndex::Probe MovementIndex::probeOf(const Voicing& v) const
{
    Probe probe{{}, 0, lowestPressedFret(v, m_instrument)};
    for (int s = 1; s <= stringsOf(m_instrument); ++s) {
        const auto i = static_cast<std::size_t>(s - 1);
        probe.frets[i] = static_cast<std::int16_t>(std::max(v.at(s), 0));
        if (v.at(s) != Muted)
            probe.mask |= 1u << i;
    }
    return probe;
}

MovementIndex::MovementIndex(const std::vector<Voicing>& voicings, const std::vector<Cost>& values,
                             const Instrument& instrument, Cost unit)
    : m_instrument(instrument), m_unit(unit)
{
    std::vector<Entry> entries;
    std::vector<Frets> frets;
    entries.reserve(voicings.size());
    frets.reserve(voicings.size());
    for (std::size_t i = 0; i < voicings.size(); ++i) {
        const Probe probe = probeOf(voicings[i]);
        unsigned open = 0;
        for (std::size_t s = 0; s < probe.frets.size(); ++s)
            if ((probe.mask & (1u << s)) && probe.frets[s] == 0)
                open |= 1u << s;
        entries.push_back({probe.mask, probe.lowestPressed, open, values[i], i});
        frets.push_back(probe.frets);
    }
    // By sounding strings, lowest pressed fret and open strings; each bucket
    // in order of value, search order among equal ones.
    const auto key = [](const Entry& e) {
        return std::tie(e.mask, e.lowestPressed, e.open, e.value, e.index);
    };
    std::sort(entries.begin(), entries.end(),
              [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
    const auto sameBucket = [](const Entry& a, const Entry& b) {
        return a.mask == b.mask && a.lowestPressed == b.lowestPressed && a.open == b.open;
    };
    for (auto begin = entries.begin(); begin != entries.end();) {
        const auto end = std::find_if_not(begin, entries.end(),
                                          [&](const Entry& e) { return sameBucket(*begin, e); });
        addBucket(std::span<const Entry>(begin, end), frets);
        begin = end;
    }
    for (Group& group : m_groups)
        indexByPressedFret(group);
}

void MovementIndex::addBucket(std::span<const Entry> members, const std::vector<Frets>& frets)
{
    const unsigned mask = members.front().mask;
    const int lowestPressed = members.front().lowestPressed;
    if (m_groups.empty() || m_groups.back().mask != mask) {
        Group group;
        group.mask = mask;
        group.leastValue = Unreachable;
        group.leastPressed = INT_MAX;
        group.box.lowest.fill(Far);
        m_groups.push_back(group);
    }
    Group& group = m_groups.back();
    Bucket bucket;
    bucket.lowestPressed = lowestPressed;
    bucket.leastValue = members.front().value;
    bucket.box.lowest.fill(Far);
    bucket.begin = m_frets.size();
    for (const Entry& member : members) {
        widen(bucket.box.lowest, bucket.box.highest, frets[member.index]);
        m_frets.push_back(frets[member.index]);
        m_values.push_back(member.value);
        m_masks.push_back(mask);
        m_pressed.push_back(lowestPressed);
    }
    bucket.end = m_frets.size();
    widen(group.box.lowest, group.box.highest, bucket.box.lowest);
    widen(group.box.lowest, group.box.highest, bucket.box.highest);
    group.leastValue = std::min(group.leastValue, bucket.leastValue);
    if (lowestPressed == 0) {
        ++group.unpressedBuckets;
    } else {
        group.leastPressed = std::min(group.leastPressed, lowestPressed);
        group.mostPressed = std::max(group.mostPressed, lowestPressed);
    }
    group.buckets.push_back(bucket);
}

void MovementIndex::indexByPressedFret(Group& group)
{
    group.firstPressingFrom.assign(static_cast<std::size_t>(group.mostPressed) + 2, 0);
    std::size_t bucket = group.buckets.size();
    for (std::size_t fret = group.firstPressingFrom.size(); fret-- > 0;) {
        while (bucket > 0 && group.buckets[bucket - 1].lowestPressed >= static_cast<int>(fret))
            --bucket;
        group.firstPressingFrom[fret] = bucket;
    }
}

int MovementIndex::boxDistance(const Box& box, const Frets& frets, const Frets& common)
{
    Frets distances{};
    for (std::size_t i = 0; i < frets.size(); ++i)
        distances[i] = static_cast<Lane>(
            std::max(std::max(minus(box.lowest[i], frets[i]), minus(frets[i], box.highest[i])),
                     Lane{0}) &
            common[i]);
    return laneSum(distances);
}

Cost MovementIndex::groupBound(const Group& group, const Probe& probe) const
{
    int shift = 0;
    if (group.unpressedBuckets == 0 && probe.lowestPressed > 0)
        shift = std::max(
            {0, group.leastPressed - probe.lowestPressed, probe.lowestPressed - group.mostPressed});
    return group.leastValue +
           m_unit *
               (entryCost(group.mask, probe.mask) +
                boxDistance(group.box, probe.frets, StringMasks[group.mask & probe.mask]) + shift);
}

Cost MovementIndex::costFrom(std::size_t member, const Probe& probe) const
{
    const int moves =
        entryCost(m_masks[member], probe.mask) + handShift(m_pressed[member], probe.lowestPressed) +
        fretDistance(m_frets[member], probe.frets, StringMasks[m_masks[member] & probe.mask]);
    return m_values[member] + m_unit * moves;
}

Cost MovementIndex::walkBucket(const Bucket& bucket, Cost bound, Cost fixed, const Frets& common,
                               const Probe& probe, Cost best, Scratch& scratch) const
{
    // No voicing of the bucket costs less than its bound: once one reaches it,
    // the rest need not be tried.
    for (std::size_t m = bucket.begin; m < bucket.end && best > bound; ++m) {
        if (m_values[m] + fixed >= best)
            break;
        const int distance = fretDistance(m_frets[m], probe.frets, common);
        if (const Cost total = m_values[m] + fixed + m_unit * distance; total < best) {
            best = total;
            scratch.cheapest = m;
        }
    }
    return best;
}

std::array<std::span<const MovementIndex::Bucket>, 2>
MovementIndex::bucketsWithin(const Group& group, const Probe& probe, Cost below) const
{
    const std::span<const Bucket> all(group.buckets);
    if (probe.lowestPressed == 0)
        return {all, {}};
    // Past `reach` frets away the hand shift alone costs too much. Compared
    // before it is subtracted: `below` may be near the largest cost and the
    // least value negative.
    constexpr Cost FarReach = 1000;
    const Cost reach = below > group.leastValue + FarReach * m_unit
                           ? FarReach
                           : std::max<Cost>((below - group.leastValue - 1) / m_unit, 0);
    const Cost top = static_cast<Cost>(group.firstPressingFrom.size()) - 1;
    const auto from = [&](Cost fret) {
        return all.begin() +
               static_cast<std::ptrdiff_t>(group.firstPressingFrom[static_cast<std::size_t>(
                   std::clamp<Cost>(fret, 1, top))]);
    };
    const auto pressed = all.begin() + static_cast<std::ptrdiff_t>(group.unpressedBuckets);
    const auto first = from(probe.lowestPressed - reach);
    const auto last = from(probe.lowestPressed + reach + 1);
    return {std::span<const Bucket>(all.begin(), pressed), std::span<const Bucket>(first, last)};
}

Cost MovementIndex::walkGroup(const Group& group, const Probe& probe, Cost best,
                              Scratch& scratch) const
{
    const Frets& common = StringMasks[group.mask & probe.mask];
    const Cost entries = m_unit * entryCost(group.mask, probe.mask);
    scratch.buckets.clear();
    for (const std::span<const Bucket> within : bucketsWithin(group, probe, best - entries))
        for (const Bucket& bucket : within) {
            // The hand shift alone rules out most buckets, before the fret
            // ranges are looked at.
            const Cost near = bucket.leastValue + entries +
                              m_unit * handShift(bucket.lowestPressed, probe.lowestPressed);
            if (near >= best)
                continue;
            const Cost bound = near + m_unit * boxDistance(bucket.box, probe.frets, common);
            if (bound < best)
                scratch.buckets.emplace_back(bound, &bucket);
        }
    sortByBound(scratch.buckets);
    for (const auto& [bound, bucket] : scratch.buckets) {
        if (bound >= best)
            break;
        const Cost fixed = entries + m_unit * handShift(bucket->lowestPressed, probe.lowestPressed);
        best = walkBucket(*bucket, bound, fixed, common, probe, best, scratch);
    }
    return best;
}

Cost MovementIndex::cheapestArrival(const Voicing& v, Scratch& scratch) const
{
    const Probe probe = probeOf(v);
    // Only a cost below this one can change the answer, which stays exact.
    Cost best = scratch.cheapest ? costFrom(*scratch.cheapest, probe) : Unreachable;
    scratch.groups.clear();
    for (const Group& group : m_groups) {
        // The strings that enter or leave alone rule out many groups.
        if (group.leastValue + m_unit * entryCost(group.mask, probe.mask) >= best)
            continue;
        if (const Cost bound = groupBound(group, probe); bound < best)
            scratch.groups.emplace_back(bound, &group);
    }
    sortByBound(scratch.groups);
    // walkGroup reuses scratch.buckets only, so the group list stays put.
    for (const auto& [bound, group] : scratch.groups) {
        if (bound >= best)
            break;
        best = walkGroup(*group, probe, best, scratch);
    }
    return best;
}

std::vector<Cost> MovementIndex::cheapestArrivals(const std::vector<Voicing>& to) const
{
    Scratch scratch;
    std::vector<Cost> arrivals;
    arrivals.reserve(to.size());
    for (const Voicing& v : to)
        arrivals.push_back(cheapestArrival(v, scratch));
    return arrivals;
}

std::vector<Cost> cheapestArrivals(const std::vector<Voicing>& from,
                                   const std::vector<Cost>& values, const std::vector<Voicing>& to,
                                   const Instrument& instrument, Cost unit)
{
    return MovementIndex(from, values, instrument, unit).cheapestArrivals(to);
}

} // namespace tavrin
