#include "search/fingering.h"

#include <algorithm>
#include <cstdlib>

namespace tavrin {

namespace {

std::size_t idx(int string) { return static_cast<std::size_t>(string - 1); }
std::size_t pos(int i) { return static_cast<std::size_t>(i); }

// Set bits of a small mask; std::popcount is a library call without -mpopcnt.
constexpr int bitCount(unsigned mask)
{
    int n = 0;
    for (; mask != 0; mask &= mask - 1)
        ++n;
    return n;
}

// Strings at one fret that one finger could hold together: no open string
// and no lower fret lies between them (a muted one may).
struct Run {
    int fret = 0;
    int fromString = 0;   // thickest
    int toString = 0;     // thinnest
    unsigned pressed = 0; // bit s-1 for each string the run frets
    int count() const { return bitCount(pressed); }
};

struct Runs {
    std::array<Run, MaxStringCount> items{};
    int size = 0;
    int frettedCount = 0;
};

bool blockedBetween(const Voicing& v, int thicker, int thinner, int fret)
{
    for (int s = thinner + 1; s < thicker; ++s)
        if (v.at(s) != Muted && v.at(s) < fret)
            return true;
    return false;
}

Runs findRuns(const Voicing& v)
{
    Runs runs;
    for (int s = v.stringCount(); s >= 1; --s) {
        const int fret = v.at(s);
        if (fret <= 0)
            continue;
        ++runs.frettedCount;
        Run* joined = nullptr;
        for (int r = runs.size - 1; r >= 0 && joined == nullptr; --r)
            if (runs.items[pos(r)].fret == fret)
                joined = &runs.items[pos(r)];
        if (joined != nullptr && !blockedBetween(v, joined->toString, s, fret)) {
            joined->toString = s;
            joined->pressed |= 1u << (s - 1);
        } else {
            runs.items[pos(runs.size++)] = Run{fret, s, s, 1u << (s - 1)};
        }
    }
    return runs;
}

// A barre players reach for even when four fingers would do: four strings on
// one fret (nobody lines up four fingers there), or neighbouring strings on
// the lowest fret under a shape that goes higher (the index bars them, as in
// Dm7 x x 0 2 1 1).
bool isNaturalBarre(const Run& run, int lowestFret, int highestFret)
{
    const bool neighbours = run.fromString - run.toString + 1 == run.count();
    return run.count() >= 4 || (neighbours && run.fret == lowestFret && highestFret > lowestFret);
}

struct BarreCandidates {
    unsigned all = 0;     // bit r: run r holds two strings or more
    unsigned natural = 0; // bit r: run r is barred even when not needed
};

BarreCandidates barreCandidates(const Runs& runs)
{
    int lowestFret = FretCount + 1;
    int highestFret = 0;
    for (int r = 0; r < runs.size; ++r) {
        lowestFret = std::min(lowestFret, runs.items[pos(r)].fret);
        highestFret = std::max(highestFret, runs.items[pos(r)].fret);
    }
    BarreCandidates candidates;
    for (int r = 0; r < runs.size; ++r) {
        const Run& run = runs.items[pos(r)];
        if (run.count() < 2)
            continue;
        candidates.all |= 1u << r;
        if (isNaturalBarre(run, lowestFret, highestFret))
            candidates.natural |= 1u << r;
    }
    return candidates;
}

// Which runs get a barre (bit r): the natural ones, then the fewest more that
// bring the fingers down to four, lower frets first, since the index finger
// is the one that bars. A shape no four fingers can hold (the search never
// lists one) gets every barre it can.
unsigned chooseBarres(const Runs& runs)
{
    const BarreCandidates candidates = barreCandidates(runs);
    unsigned best = candidates.all;
    int bestBarres = MaxStringCount + 1;
    int bestFretSum = 0;
    for (unsigned subset = candidates.all;; subset = (subset - 1) & candidates.all) {
        int fingers = runs.frettedCount;
        int fretSum = 0;
        for (int r = 0; r < runs.size; ++r)
            if (subset & (1u << r)) {
                fingers -= runs.items[pos(r)].count() - 1;
                fretSum += runs.items[pos(r)].fret;
            }
        const int barres = bitCount(subset);
        if ((subset & candidates.natural) == candidates.natural && fingers <= 4 &&
            (barres < bestBarres || (barres == bestBarres && fretSum < bestFretSum))) {
            best = subset;
            bestBarres = barres;
            bestFretSum = fretSum;
        }
        if (subset == 0)
            return best;
    }
}

// What one finger holds: a single string or a barred run.
struct Group {
    int fret = 0;
    int thickest = 0;
    int runIndex = -1; // the barred run, -1 for a single string
};

struct Groups {
    std::array<Group, MaxStringCount> items{};
    int size = 0;
};

Groups makeGroups(const Voicing& v, const Runs& runs, unsigned barred)
{
    Groups groups;
    for (int r = 0; r < runs.size; ++r) {
        const Run& run = runs.items[pos(r)];
        if (barred & (1u << r)) {
            groups.items[pos(groups.size++)] = Group{run.fret, run.fromString, r};
            continue;
        }
        for (int s = run.fromString; s >= run.toString; --s)
            if (run.pressed & (1u << (s - 1)))
                groups.items[pos(groups.size++)] = Group{v.at(s), s, -1};
    }
    // Fingers rise with the fret; on one fret the thicker string comes first.
    // A few at most: an insertion sort.
    const auto before = [](const Group& a, const Group& b) {
        return a.fret != b.fret ? a.fret < b.fret : a.thickest > b.thickest;
    };
    for (int i = 1; i < groups.size; ++i)
        for (int j = i; j > 0 && before(groups.items[pos(j)], groups.items[pos(j - 1)]); --j)
            std::swap(groups.items[pos(j)], groups.items[pos(j - 1)]);
    return groups;
}

// Fingers for the groups in order: the index on the first, then gaps that
// follow the fret gaps (adjacent frets, adjacent fingers), as far as four
// fingers reach. Returns the finger of each group.
std::array<int, MaxStringCount> chooseFingers(const Groups& groups)
{
    std::array<int, MaxStringCount> fingers{};
    for (int g = 0; g < groups.size; ++g)
        fingers[pos(g)] = g + 1;
    if (groups.size >= 4 || groups.size <= 1)
        return fingers;
    int bestCost = 1 << 20;
    // Subsets of fingers 2..4, wider spreads first so that a tie stretches
    // the index rather than squeezing the others.
    for (unsigned mask = 7; mask >= 1; --mask) {
        if (bitCount(mask) != groups.size - 1)
            continue;
        std::array<int, MaxStringCount> tried{1};
        int n = 1;
        for (int f = 2; f <= 4; ++f)
            if (mask & (1u << (f - 2)))
                tried[pos(n++)] = f;
        int cost = 0;
        for (int g = 1; g < groups.size; ++g) {
            const int fretGap = groups.items[pos(g)].fret - groups.items[pos(g - 1)].fret;
            const int wanted = std::max(fretGap, 1);
            cost += std::abs(tried[pos(g)] - tried[pos(g - 1)] - wanted);
        }
        if (cost < bestCost) {
            bestCost = cost;
            fingers = tried;
        }
    }
    return fingers;
}

} // namespace

int Fingering::fingerCount() const
{
    unsigned used = 0;
    for (const std::int8_t f : fingers)
        if (f > 0)
            used |= 1u << f;
    return bitCount(used);
}

Fingering fingerVoicing(const Voicing& voicing)
{
    Fingering result;
    result.stringCount = voicing.stringCount();
    for (int s = 1; s <= voicing.stringCount(); ++s)
        if (voicing.at(s) == 0)
            result.fingers[idx(s)] = OpenFinger;
    const Runs runs = findRuns(voicing);
    const unsigned barred = chooseBarres(runs);
    const Groups groups = makeGroups(voicing, runs, barred);
    const std::array<int, MaxStringCount> fingers = chooseFingers(groups);
    for (int g = 0; g < groups.size; ++g) {
        const Group& group = groups.items[pos(g)];
        const auto finger = static_cast<std::int8_t>(fingers[pos(g)]);
        if (group.runIndex < 0) {
            result.fingers[idx(group.thickest)] = finger;
            continue;
        }
        const Run& run = runs.items[pos(group.runIndex)];
        for (int s = run.toString; s <= run.fromString; ++s)
            if (run.pressed & (1u << (s - 1)))
                result.fingers[idx(s)] = finger;
        result.barres[pos(result.barreCount++)] =
            Barre{finger, run.fret, run.fromString, run.toString};
    }
    return result;
}

std::string fingeringText(const Fingering& fingering)
{
    std::string text;
    text.reserve(2 * static_cast<std::size_t>(fingering.stringCount));
    for (int s = fingering.stringCount; s >= 1; --s) {
        const int f = fingering.at(s);
        text += f == MutedFinger ? 'x' : static_cast<char>('0' + f);
        if (s > 1)
            text += ' ';
    }
    return text;
}

} // namespace tavrin
