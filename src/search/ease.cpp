#include "search/ease.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tavrin {

namespace {

constexpr int RealFretCount = FretCount + MaxCapo;

std::array<double, RealFretCount + 1> makeFretPositions()
{
    std::array<double, RealFretCount + 1> positions{};
    for (int n = 0; n <= RealFretCount; ++n)
        positions[static_cast<std::size_t>(n)] =
            ScaleLengthMm * (1.0 - std::exp2(-static_cast<double>(n) / 12.0));
    return positions;
}

// Strings with a fret for which `inside` holds, with a string on either side
// for which `outside` holds.
template <typename Inside, typename Outside>
int stringsBetween(const Voicing& v, Inside inside, Outside outside)
{
    int top = 0;
    int bottom = 0;
    for (int s = 1; s <= StringCount; ++s)
        if (outside(v.at(s))) {
            top = top == 0 ? s : top;
            bottom = s;
        }
    int count = 0;
    for (int s = top + 1; s < bottom; ++s)
        count += inside(v.at(s)) ? 1 : 0;
    return count;
}

// Muted strings between sounding ones: each takes a finger to damp it.
int interiorMutes(const Voicing& v)
{
    return stringsBetween(
        v, [](int fret) { return fret == Muted; }, [](int fret) { return fret != Muted; });
}

// Open strings between fretted ones, which the fingers must arch over.
int archedOpenStrings(const Voicing& v)
{
    return stringsBetween(
        v, [](int fret) { return fret == 0; }, [](int fret) { return fret > 0; });
}

// Frets between fingers next to each other in the hand beyond one per
// finger: index on 2 and middle on 4 is one fret of stretch.
int fingerStretch(const Voicing& v, const Fingering& fingering)
{
    std::array<int, 5> fretOf{}; // 0: finger unused
    for (int s = 1; s <= StringCount; ++s)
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

// Whether the lowest sounding note is the root of what sounds: its fifth
// sounds above it and no minor sixth does (the bass would be the third of the
// chord a major third lower), or a third and a seventh do (a shell).
// Inversions fail it, so it needs no chord to be named. A lone note, or its
// octaves, is its own root.
bool bassIsRoot(const Voicing& v, const Instrument& instrument)
{
    int bass = -1;
    unsigned above = 0; // bit i: a note i semitones (mod 12) above the bass sounds
    for (int s = StringCount; s >= 1; --s) {
        if (v.at(s) == Muted)
            continue;
        const int note = instrument.noteAt(s, v.at(s));
        if (bass < 0)
            bass = note;
        above |= 1u << (((note - bass) % 12 + 12) % 12);
    }
    const auto has = [above](int interval) { return (above >> interval & 1u) != 0; };
    return above <= 1u || (has(7) && !has(8)) || ((has(3) || has(4)) && (has(10) || has(11)));
}

} // namespace

double fretPositionMm(int fret)
{
    static const std::array<double, RealFretCount + 1> positions = makeFretPositions();
    return positions[static_cast<std::size_t>(std::clamp(fret, 0, RealFretCount))];
}

EaseAmounts easeAmounts(const Voicing& voicing, const Fingering& fingering,
                        const Instrument& instrument)
{
    int lowest = FretCount + 1;
    int highest = 0;
    int open = 0;
    int silent = 0;
    for (int s = 1; s <= StringCount; ++s) {
        const int fret = voicing.at(s);
        open += fret == 0 ? 1 : 0;
        silent += fret == Muted ? 1 : 0;
        if (fret > 0) {
            lowest = std::min(lowest, fret);
            highest = std::max(highest, fret);
        }
    }
    const bool pressed = highest > 0;
    const auto at = [](EaseTerm term) { return static_cast<std::size_t>(term); };
    EaseAmounts amounts{};
    amounts[at(EaseTerm::Fingers)] = fingering.fingerCount();
    amounts[at(EaseTerm::Barres)] = fingering.barreCount;
    amounts[at(EaseTerm::SpanMm)] = pressed ? fretPositionMm(highest + instrument.capo) -
                                                  fretPositionMm(lowest + instrument.capo)
                                            : 0.0;
    amounts[at(EaseTerm::Stretch)] = fingerStretch(voicing, fingering);
    amounts[at(EaseTerm::Position)] = pressed ? lowest + instrument.capo : 0;
    amounts[at(EaseTerm::OpenStrings)] = open;
    amounts[at(EaseTerm::ArchedOpen)] = archedOpenStrings(voicing);
    amounts[at(EaseTerm::SilentStrings)] = silent;
    amounts[at(EaseTerm::InteriorMutes)] = interiorMutes(voicing);
    amounts[at(EaseTerm::BassNotRoot)] = bassIsRoot(voicing, instrument) ? 0 : 1;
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
        std::snprintf(weight.data(), weight.size(), "%+6.2f  ", w.weight);
        text += indent;
        text += weight.data();
        text += w.name;
        text += ": ";
        for (const char c : w.meaning)
            text += c == '\n' ? "\n" + std::string(indent) + "        " : std::string(1, c);
        text += '\n';
    }
    return text;
}

namespace {

// A float's bits as an unsigned number that orders as the float does,
// negative scores included.
std::uint32_t orderedBits(float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

} // namespace

std::vector<std::size_t> easeOrder(const std::vector<Voicing>& rows, const Instrument& instrument)
{
    // Score above the row index, so that one integer sort keeps ties in
    // search order.
    std::vector<std::uint64_t> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto score =
            static_cast<float>(easeScore(rows[i], fingerVoicing(rows[i]), instrument));
        keys.push_back(std::uint64_t{orderedBits(score)} << 32 | i);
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
