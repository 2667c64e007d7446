#pragma once

#include "data/instrument.h"
#include "progression/movement.h"
#include "search/voicing.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavrin {

// Answers "what is the least of value(u) + unit x movementCost(u, v) over
// the voicings u" for many v, without comparing v with every u.
//
// The voicings are grouped by which strings sound, and each group is split
// into buckets by its lowest pressed fret and its open strings; every group
// and bucket keeps the
// least value in it and, for each string, the range of frets played there.
// For a v, the strings that sound in only one of u and v cost the same for a
// whole group, the hand shift is the same for a whole bucket, and the fret
// ranges bound what the shared strings can cost at least. A group or bucket
// whose least possible total is no better than the best total already found
// is skipped whole, and inside a bucket, sorted by value, the walk stops at
// the first voicing whose value alone reaches it. Nothing is skipped that
// could give a smaller total, so the answer is exact. Groups and buckets are
// tried cheapest bound first, so a close voicing is found early and the bound
// it sets skips most of the others.
class MovementIndex {
public:
    MovementIndex(const std::vector<Voicing>& voicings, const std::vector<Cost>& values,
                  const Instrument& instrument, Cost unit);

    // For each v of `to`, the least value(u) + unit x movementCost(u, v).
    std::vector<Cost> cheapestArrivals(const std::vector<Voicing>& to) const;

private:
    // Sixteen bits a string, so that a string's distances of all strings at
    // once take a few vector instructions.
    using Frets = std::array<std::int16_t, MaxStringCount>;

    struct Box {
        Frets lowest{};  // filled with a far fret before the first widening
        Frets highest{}; // frets read as 0 or more, so 0 widens to any
    };

    struct Bucket {
        int lowestPressed = 0;
        Cost leastValue = 0;
        Box box;
        std::size_t begin = 0; // into m_frets and m_values
        std::size_t end = 0;
    };

    struct Group {
        unsigned mask = 0; // bit s - 1 set when string s sounds
        Cost leastValue = 0;
        int leastPressed = 0; // over the buckets that press a fret
        int mostPressed = 0;
        std::size_t unpressedBuckets = 0; // first in `buckets`
        Box box;
        std::vector<Bucket> buckets; // by lowest pressed fret
        // For each fret up to one past mostPressed, the first bucket whose
        // lowest pressed fret is there or higher.
        std::vector<std::size_t> firstPressingFrom;
    };

    struct Probe {
        Frets frets;
        unsigned mask;
        int lowestPressed;
    };

    // Bounds waiting to be tried, kept between queries to save allocations,
    // and the cheapest voicing of the last query: voicings asked for in
    // search order are alike, so its cost is a close bound to start from.
    struct Scratch {
        std::vector<std::pair<Cost, const Group*>> groups;
        std::vector<std::pair<Cost, const Bucket*>> buckets;
        std::optional<std::size_t> cheapest; // into m_frets
    };

    Probe probeOf(const Voicing& v) const;
    // A voicing as the index files it.
    struct Entry {
        unsigned mask;
        int lowestPressed;
        unsigned open; // the strings it plays open
        Cost value;
        std::size_t index; // into the voicings
    };

    void addBucket(std::span<const Entry> members, const std::vector<Frets>& frets);
    static void indexByPressedFret(Group& group);
    static int boxDistance(const Box& box, const Frets& frets, const Frets& common);
    Cost groupBound(const Group& group, const Probe& probe) const;
    // The buckets of `group` whose hand shift alone leaves a total below
    // `below` possible: those that press no fret, and those whose lowest
    // pressed fret is near enough the probe's.
    std::array<std::span<const Bucket>, 2> bucketsWithin(const Group& group, const Probe& probe,
                                                         Cost below) const;
    Cost walkGroup(const Group& group, const Probe& probe, Cost best, Scratch& scratch) const;
    Cost walkBucket(const Bucket& bucket, Cost bound, Cost fixed, const Frets& common,
                    const Probe& probe, Cost best, Scratch& scratch) const;
    Cost costFrom(std::size_t member, const Probe& probe) const;
    Cost cheapestArrival(const Voicing& v, Scratch& scratch) const;

    Instrument m_instrument;
    std::vector<Group> m_groups;
    std::vector<Frets> m_frets; // muted strings as 0
    std::vector<Cost> m_values;
    std::vector<unsigned> m_masks; // of each member's sounding strings
    std::vector<int> m_pressed;    // each member's lowest pressed fret
    Cost m_unit = 1;
};

// For each voicing v of `to`, the least value(u) + unit x movementCost(u, v)
// over the voicings u of `from`.
std::vector<Cost> cheapestArrivals(const std::vector<Voicing>& from,
                                   const std::vector<Cost>& values, const std::vector<Voicing>& to,
                                   const Instrument& instrument, Cost unit = 1);

} // namespace tavrin
