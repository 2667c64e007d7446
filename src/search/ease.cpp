#include "search/ease.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

double easeScore(const Voicing& voicing, const Fingering& fingering,
                 const Instrument& instrument)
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

std::vector<std::size_t> easeOrder(const std::vector<Voicing>& rows,
                                   const Instrument& instrument)
{
    std::vector<std::pair<double, std::size_t>> scored(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        scored[i] = {easeScore(rows[i], fingerVoicing(rows[i]), instrument), i};
    // The index breaks ties, so equal scores stay in search order.
    std::sort(scored.begin(), scored.end());
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < scored.size(); ++i)
        order[i] = scored[i].second;
    return order;
}

void sortByEase(SearchResult& result, const Instrument& instrument)
{
    const std::vector<std::size_t> order = easeOrder(result.rows, instrument);
    std::vector<Voicing> rows;
    std::vector<VoicingText> texts;
    rows.reserve(order.size());
    texts.reserve(order.size());
    for (const std::size_t i : order) {
        rows.push_back(result.rows[i]);
        texts.push_back(result.texts[i]);
    }
    result.rows = std::move(rows);
    result.texts = std::move(texts);
}

} // namespace tavrin
