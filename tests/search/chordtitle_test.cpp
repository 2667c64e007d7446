#include "search/chordtitle.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

Skeleton skeletonOf(const char* text)
{
    Skeleton skeleton{};
    for (std::size_t i = 0; i < SkeletonLength; ++i)
        skeleton[i] = text[i];
    return skeleton;
}

std::bitset<ToneCountPerOctave> tonesOf(std::initializer_list<int> tones)
{
    std::bitset<ToneCountPerOctave> set;
    for (const int tone : tones)
        set.set(static_cast<std::size_t>(tone));
    return set;
}

struct TitleCase {
    const char* name;
    int key;
    const char* chordName;
    const char* skeleton;
    std::bitset<ToneCountPerOctave> tones;
    const char* expected;
};

TEST(ChordTitle, ChordNameOnlyForTheChordsOwnTones)
{
    const TitleCase cases[] = {
        {"a table chord", 0, "maj", "O---O--O----", tonesOf({0, 4, 7}), "Cmaj"},
        {"flat key", 3, "m7", "O--O---O--O-", tonesOf({0, 3, 7, 10}), "Ebm7"},
        {"optional tone counts as the chord's", 7, "add9", "O-O-O--o----", tonesOf({0, 2, 4, 7}),
         "Gadd9"},
        {"a tone added by hand", 0, "maj", "O---O--O----", tonesOf({0, 4, 7, 10}), "C (R 3 5 b7)"},
        {"a tone removed by hand", 6, "maj", "O---O--O----", tonesOf({0, 4}), "F# (R 3)"},
        {"every tone unticked", 1, "maj", "O---O--O----", tonesOf({}), "Db"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chordTitle(c.key, c.chordName, skeletonOf(c.skeleton), c.tones), c.expected);
    }
}

TEST(ChordTitle, DegreesRunFromTheRootUp)
{
    EXPECT_EQ(degreeTitle(11, tonesOf({11, 0, 1, 6, 8, 9})), "B (R b9 b5 #5 13 7)");
}

TEST(ChordTitle, SheetTitleNamesTheSettings)
{
    SearchSettings settings;
    EXPECT_EQ(sheetTitle("Cmaj", settings), "Cmaj, max 4 frets, no doubling, standard muting");
    settings.windowSpan = WideSpan;
    settings.doublingOff = false;
    settings.standardMuting = false;
    settings.instrument.capo = 3;
    EXPECT_EQ(sheetTitle("Am", settings), "Am, max 5 frets, doubling, any muting, capo 3");
}

} // namespace
} // namespace tavrin
