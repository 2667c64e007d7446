#include "search/ease.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tavrin {

namespace {

constexpr int RealFretCount = MaxNeckFrets + MaxCapo;

// Fret positions as fractions of the scale length: they scale linearly with
// it, so one table serves every neck.
std::array<double, RealFretCount + 1> makeFretFractions()
{
    std::array<double, RealFretCount + 1> fractions{};
    for (int n = 0; n <= RealFretCount; ++n)
        fractions[static_cast<std::size_t>(n)] = 1.0 - std::exp2(-static_cast<double>(n) / 12.0);
    return fractions;
}

// Set bits of a set of strings; std::popcount is a library call on the
// oldest x86-64.
int stringCount(unsigned strings)
{
    static constexpr std::array<std::uint8_t, 1u << MaxStringCount> Counts = [] {
        std::array<std::uint8_t, 1u << MaxStringCount> counts{};
        for (unsigned m = 1; m < counts.size(); ++m)
            counts[m] = static_cast<std::uint8_t>(counts[m >> 1] + (m & 1u));
        return counts;
    }();
    return Counts[strings];
}

// The strings from string 1 to the highest set bit of `strings`.
unsigned upToHighest(unsigned strings) { return (1u << std::bit_width(strings)) - 1; }

// The strings from the lowest to the highest set bit of `strings` (bit s-1:
// string s), the ends included.
unsigned spanOf(unsigned strings)
{
    if (strings == 0)
        return 0;
    return upToHighest(strings) & ~((1u << std::countr_zero(strings)) - 1);
}

// Whether `fingering` lays a barre on `fret`.
bool barresFret(const Fingering& fingering, int fret)
{
    for (int b = 0; b < fingering.barreCount; ++b)
        if (fingering.barres[static_cast<std::size_t>(b)].fret == fret)
            return true;
    return false;
}

// Frets between fingers next to each other in the hand beyond one per
// finger: index on 2 and middle on 4 is one fret of stretch.
int fingerStretch(const Voicing& v, const Fingering& fingering)
{
    std::array<int, 5> fretOf{}; // 0: finger unused
    for (int s = 1; s <= v.stringCount(); ++s)
        if (const int finger = fingering.at(s); finger > 0)
            fretOf[static_cast<std::size_t>(finger)] = v.at(s);
    int stretch = 0;
    int previous = 0;
    for (int finger = 1; finger <= 4; ++finger) {
        const int fret = fretOf[static_cast<std::size_t>(finger)];
        if (fret == 0)
            continue;
        if (previous > 0)
            stretch += std::max(0, fret - fretOf[static_cast<std::size_t>(previous)] -
                                       (finger - previous));
        previous = finger;
    }
    return stretch;
}

// Whether the lowest sounding note is the root of what sounds, given the
// intervals above it (bit i: a note i semitones above, octaves folded): its
// fifth sounds and no minor sixth does (the bass would be the third of the
// chord a major third lower), or a third and a seventh do (a shell).
// Inversions fail it, so it needs no chord to be named. A lone note, or its
// octaves, is its own root.
bool bassIsRoot(unsigned above)
{
    const auto has = [above](int interval) { return (above >> interval & 1u) != 0; };
    return above <= 1u || (has(7) && !has(8)) || ((has(3) || has(4)) && (has(10) || has(11)));
}

// Whether a thumb over the neck could fret the thickest string, as players
// hold G/F# 2 x 0 0 0 3: the finger there holds that string alone, and the
// hand presses another string too.
bool thumbFrets(const Voicing& v, const Fingering& fingering, unsigned fretted)
{
    const int thickest = v.stringCount();
    const int finger = fingering.at(thickest);
    if ((fretted >> (thickest - 1) & 1u) == 0 || fretted == 1u << (thickest - 1))
        return false;
    for (int s = 1; s < thickest; ++s)
        if (fingering.at(s) == finger)
            return false;
    return true;
}

// Barres laid by a finger other than the index, which has the flat of its
// length to give; the others bar only with a bent joint.
int otherFingerBarres(const Fingering& fingering)
{
    int count = 0;
    for (int b = 0; b < fingering.barreCount; ++b)
        count += fingering.barres[static_cast<std::size_t>(b)].finger > 1 ? 1 : 0;
    return count;
}

// The arched open strings whose nearest pressed strings either side lie two
// frets apart or more: a hand spread along the neck cannot stand both
// fingers upright round the string ringing between them.
int spreadArchedOpen(const Voicing& v, unsigned arched, unsigned fretted)
{
    int count = 0;
    for (int s = 2; s < v.stringCount(); ++s) {
        if ((arched >> (s - 1) & 1u) == 0)
            continue;
        const unsigned thicker = fretted & ~((2u << (s - 1)) - 1);
        const unsigned thinner = fretted & ((1u << (s - 1)) - 1);
        const int thickFret = v.at(std::countr_zero(thicker) + 1);
        const int thinFret = v.at(static_cast<int>(std::bit_width(thinner)));
        count += std::abs(thickFret - thinFret) >= 2 ? 1 : 0;
    }
    return count;
}

} // namespace

double fretPositionMm(int fret, double scaleLengthMm)
{
    static const std::array<double, RealFretCount + 1> fractions = makeFretFractions();
    return scaleLengthMm * fractions[static_cast<std::size_t>(std::clamp(fret, 0, RealFretCount))];
}

EaseAmounts easeAmounts(const Voicing& voicing, const Fingering& fingering,
                        const Instrument& instrument)
{
    int lowest = MaxNeckFrets + 1;
    int highest = 0;
    unsigned sounding = 0; // bit s-1: string s
    unsigned open = 0;
    unsigned fretted = 0;
    unsigned atLowest = 0; // the strings pressed at the lowest fret
    int bass = 0;
    unsigned above = 0; // intervals over the bass, as bassIsRoot takes them
    for (int s = voicing.stringCount(); s >= 1; --s) {
        const int fret = voicing.at(s);
        if (fret == Muted)
            continue;
        const unsigned bit = 1u << (s - 1);
        const int note = instrument.noteAt(s, fret);
        bass = sounding == 0 ? note : bass;
        above |= 1u << ((note - bass + 120) % 12);
        sounding |= bit;
        if (fret == 0) {
            open |= bit;
            continue;
        }
        fretted |= bit;
        atLowest = fret < lowest ? bit : fret == lowest ? atLowest | bit : atLowest;
        lowest = std::min(lowest, fret);
        highest = std::max(highest, fret);
    }
    const bool pressed = fretted != 0;
    const auto at = [](EaseTerm term) { return static_cast<std::size_t>(term); };
    EaseAmounts amounts{};
    amounts[at(EaseTerm::Fingers)] = fingering.fingerCount();
    amounts[at(EaseTerm::Barres)] = fingering.barreCount;
    amounts[at(EaseTerm::OtherFingerBarres)] = otherFingerBarres(fingering);
    const double scale = instrument.scaleLengthMm;
    amounts[at(EaseTerm::SpanMm)] = pressed ? fretPositionMm(highest + instrument.capo, scale) -
                                                  fretPositionMm(lowest + instrument.capo, scale)
                                            : 0.0;
    amounts[at(EaseTerm::Stretch)] = fingerStretch(voicing, fingering);
    amounts[at(EaseTerm::Position)] = pressed ? lowest + instrument.capo : 0;
    amounts[at(EaseTerm::OpenStrings)] = stringCount(open);
    // A finger pressing or damping a string arches to leave the open string
    // beside it, on its thinner side, ringing; open strings further on are
    // clear of it already.
    const unsigned thickest = 1u << (voicing.stringCount() - 1);
    const bool thumbDamps = !instrument.isReEntrant() && (sounding & (thickest >> 1)) == 0 &&
                            thumbFrets(voicing, fingering, fretted);
    // The thumb's damping is the flat of it lying on the string, no fingertip
    // to arch.
    const unsigned damped = spanOf(sounding) & ~sounding & ~(thumbDamps ? thickest >> 1 : 0u);
    const unsigned arched = spanOf(fretted) & open & (fretted | damped) >> 1;
    amounts[at(EaseTerm::ArchedOpen)] = stringCount(arched);
    amounts[at(EaseTerm::SpreadArchedOpen)] = spreadArchedOpen(voicing, arched, fretted);
    // The fingers on the lowest fret must leave the open strings among them
    // ringing, and a barre there, lying flat towards string 1, must stop
    // short of every open string under it. Two fingers on that fret can
    // leave one string between them open (A7 x 0 2 0 2 0) unless they reach
    // round a higher fret too.
    const bool barredLowest = barresFret(fingering, lowest);
    const unsigned lowestReach = barredLowest ? upToHighest(atLowest) : spanOf(atLowest);
    const int skipped = stringCount(lowestReach & open);
    const bool reachRound = (spanOf(atLowest) & fretted & ~atLowest) != 0;
    amounts[at(EaseTerm::SkippedOpen)] =
        barredLowest || reachRound ? skipped : std::max(0, skipped - 1);
    amounts[at(EaseTerm::SilentStrings)] = voicing.stringCount() - stringCount(sounding);
    // A strum runs from the bass to string 1: muted strings thinner than
    // every sounding one cut it short and leave the melody low.
    amounts[at(EaseTerm::SilentTreble)] = sounding != 0 ? std::countr_zero(sounding) : 0;
    // The hand wrapped round the neck reaches less: each other finger costs.
    amounts[at(EaseTerm::ThumbDamped)] = thumbDamps ? fingering.fingerCount() - 1 : 0;
    amounts[at(EaseTerm::InteriorMutes)] = stringCount(damped);
    amounts[at(EaseTerm::SilentReEntrant)] =
        instrument.isReEntrant() ? voicing.stringCount() - stringCount(sounding) : 0;
    // A re-entrant tuning has no bass string: its chords are mostly
    // inversions, and chord books teach them as they come.
    amounts[at(EaseTerm::BassNotRoot)] = instrument.isReEntrant() || bassIsRoot(above) ? 0 : 1;
    return amounts;
}

double easeScore(const Voicing& voicing, const Fingering& fingering, const Instrument& instrument)
{
    const EaseAmounts amounts = easeAmounts(voicing, fingering, instrument);
    double score = 0.0;
    for (const EaseWeight& w : EaseWeights)
        score += w.weight * amounts[static_cast<std::size_t>(w.term)];
    return score;
}

std::string easeWeightsText(std::string_view indent)
{
    std::string text;
    for (const EaseWeight& w : EaseWeights) {
        std::array<char, 16> weight{};
        std::snprintf(weight.data(), weight.size(), "%+7.3f  ", w.weight);
        text += indent;
        text += weight.data();
        text += w.name;
        text += ": ";
        for (const char c : w.meaning)
            text += c == '\n' ? "\n" + std::string(indent) + "         " : std::string(1, c);
        text += '\n';
    }
    return text;
}

int easeThousandths(const Voicing& voicing, const Instrument& instrument)
{
    return static_cast<int>(
        std::lround(easeScore(voicing, fingerVoicing(voicing), instrument) * 1000.0));
}

std::vector<std::size_t> easeOrder(const std::vector<Voicing>& rows, const Instrument& instrument)
{
    // Score above the row index, so that one integer sort keeps ties in
    // search order; the score shifted to be positive orders as it does.
    std::vector<std::uint64_t> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto score = static_cast<std::int64_t>(easeThousandths(rows[i], instrument));
        keys.push_back(static_cast<std::uint64_t>(score + (std::int64_t{1} << 31)) << 32 | i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const std::uint64_t key : keys)
        order.push_back(key & 0xffffffffu);
    return order;
}

void sortByEase(SearchResult& result, const Instrument& instrument)
{
    std::vector<std::size_t> order = easeOrder(result.rows, instrument);
    // Row `to` takes row order[to]: follow each cycle of that once, in place,
    // marking each row placed as it is.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        const Voicing row = result.rows[start];
        const VoicingText text = result.texts[start];
        std::size_t to = start;
        while (order[to] != start) {
            const std::size_t from = order[to];
            result.rows[to] = result.rows[from];
            result.texts[to] = result.texts[from];
            order[to] = to;
            to = from;
        }
        result.rows[to] = row;
        result.texts[to] = text;
        order[to] = to;
    }
}

} // namespace tavrin
