#include "progression/movement.h"

#include "search/shape.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

Voicing shape(const char* text, const Instrument& instrument = StandardTuning)
{
    return parseShape(text, instrument).shape.value();
}

Instrument withCapo(int capo)
{
    Instrument instrument;
    instrument.capo = capo;
    return instrument;
}

Instrument dropD()
{
    Instrument instrument;
    instrument.openNotes = {64, 59, 55, 50, 45, 38};
    return instrument;
}

// B1 E2 A2 D3 G3 B3 E4, string 7 the lowest.
Instrument sevenString()
{
    Instrument instrument;
    instrument.openNotes = {64, 59, 55, 50, 45, 40, 35};
    return instrument;
}

struct CostCase {
    const char* name;
    const char* from;
    const char* to;
    Instrument instrument;
    int cost;
};

const CostCase CostCases[] = {
    {"the same voicing costs nothing", "x32010", "x32010", StandardTuning, 0},
    // C to Am: string 5 moves 3 frets down, string 3 2 up; both press fret 1.
    {"voices move by semitones", "x32010", "x02210", StandardTuning, 3 + 2},
    {"a voice that enters costs three", "x32010", "332010", StandardTuning, 3},
    {"a voice that leaves costs three", "332010", "x32010", StandardTuning, 3},
    {"muted strings cost nothing", "xx0232", "xx0212", StandardTuning, 2 + 1},
    // E to F barre: every string one semitone up, the hand from fret 1 to 1.
    {"open strings are not pressed", "022100", "133211", StandardTuning, 6},
    {"the hand shift is between the lowest pressed frets", "x35553", "x57775", StandardTuning,
     5 * 2 + 2},
    {"no hand shift when one voicing presses nothing", "x00000", "x35553", StandardTuning,
     3 + 5 + 5 + 5 + 3},
    {"frets count from the capo", "x32010", "x02210", withCapo(3), 5},
    {"an open string under a capo is not pressed", "x00000", "x22222", withCapo(2), 10},
    {"another tuning moves by the same frets", "000232", "x00232", dropD(), 3},
    {"down the neck", "x x 14 14 14 x", "x x 2 2 2 x", StandardTuning, 3 * 12 + 12},
    // B1 to C#2 on the seventh string; the open B presses nothing, so no shift.
    {"the seventh string moves too", "0 x x x x x x", "2 x x x x x x", sevenString(), 2},
    {"a seventh string that enters", "x x 3 2 0 1 0", "3 x 3 2 0 1 0", sevenString(), 3},
};

TEST(MovementCost, HandMadePairs)
{
    for (const CostCase& c : CostCases) {
        SCOPED_TRACE(c.name);
        const Voicing from = shape(c.from, c.instrument);
        const Voicing to = shape(c.to, c.instrument);
        EXPECT_EQ(movementCost(from, to, c.instrument), c.cost);
        EXPECT_EQ(movementCost(to, from, c.instrument), c.cost) << "the cost is the same back";
    }
}

} // namespace
} // namespace tavrin
