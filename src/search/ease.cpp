#include "search/ease.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

// Muted strings with a sounding string on either side: each one needs a
// finger to damp it.
int innerMutes(const Voicing& v)
{
    int top = 0;
    int bottom = 0;
    for (int s = 1; s <= StringCount; ++s)
        if (v.at(s) != Muted) {
            top = top == 0 ? s : top;
            bottom = s;
        }
    int mutes = 0;
    for (int s = top + 1; s < bottom; ++s)
        mutes += v.at(s) == Muted ? 1 : 0;
    return mutes;
}

} // namespace

double fretPositionMm(int fret)
{
    static const std::array<double, RealFretCount + 1> positions = makeFretPositions();
    return positions[static_cast<std::size_t>(std::clamp(fret, 0, RealFretCount))];
}

double easeScore(const Voicing& voicing, const Fingering& fingering, const Instrument& instrument)
{
    int lowest = FretCount + 1;
    int highest = 0;
    for (int s = 1; s <= StringCount; ++s)
        if (voicing.at(s) > 0) {
            lowest = std::min(lowest, voicing.at(s));
            highest = std::max(highest, voicing.at(s));
        }
    double stretchMm = 0.0;
    int neckFret = 0;
    if (highest > 0) {
        neckFret = lowest + instrument.capo;
        stretchMm = fretPositionMm(highest + instrument.capo) - fretPositionMm(neckFret);
    }
    return StretchWeightPerMm * stretchMm + FingerWeight * fingering.fingerCount() +
           BarreWeight * fingering.barreCount + NeckWeightPerFret * neckFret +
           InnerMuteWeight * innerMutes(voicing);
}

std::vector<std::size_t> easeOrder(const std::vector<Voicing>& rows, const Instrument& instrument)
{
    // Score (as a float, whose bits order as its value for scores >= 0) above
    // the row index, so that one integer sort keeps ties in search order.
    std::vector<std::uint64_t> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto score =
            static_cast<float>(easeScore(rows[i], fingerVoicing(rows[i]), instrument));
        keys.push_back(std::uint64_t{std::bit_cast<std::uint32_t>(score)} << 32 | i);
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
