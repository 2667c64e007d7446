#include "symbolwords.h"

#include <array>
#include <initializer_list>

namespace tavrin {

namespace {

constexpr ToneSet tones(std::initializer_list<int> list)
{
    unsigned long long bits = 0;
    for (const int tone : list)
        bits |= 1ULL << tone;
    return ToneSet(bits);
}

using Spellings = std::string_view[];

constexpr SymbolWord word(std::span<const std::string_view> spellings, ToneSet removes,
                          ToneSet adds, ToneSet implies = {}, bool alteration = false,
                          ToneSet removesBesideAlteration = {})
{
    return {spellings, removes, adds, implies, alteration, removesBesideAlteration};
}

// Tones: 1 b9, 2 9, 3 b3/#9, 4 3, 5 11/sus4, 6 b5/#11, 7 5, 8 #5/b13, 9 6/13,
// 10 b7, 11 maj7.
constexpr Spellings Major{"maj", "Maj", "M", "Δ"};
constexpr Spellings Minor{"m", "min", "mi", "-"};
constexpr Spellings Diminished{"dim", "°", "o"};
constexpr Spellings Diminished7{"dim7", "°7", "o7"};
constexpr Spellings HalfDiminished{"ø", "ø7"};
constexpr Spellings Augmented{"aug", "+", "#5"};
constexpr Spellings Sus4{"sus", "sus4"};
constexpr Spellings Sus2{"sus2"};
constexpr Spellings Power{"5"};
constexpr Spellings Sixth{"6"};
constexpr Spellings SixNine{"6/9", "69"};
constexpr Spellings Seventh{"7"};
constexpr Spellings MajorSeventh{"maj7", "Maj7", "M7", "Δ7", "ma7", "j7"};
constexpr Spellings Ninth{"9"};
constexpr Spellings MajorNinth{"maj9", "Maj9", "M9", "Δ9", "ma9", "j9"};
constexpr Spellings Eleventh{"11"};
constexpr Spellings Thirteenth{"13"};
constexpr Spellings MajorThirteenth{"maj13", "Maj13", "M13", "Δ13", "ma13", "j13"};
constexpr Spellings AddNinth{"add9", "add2"};
constexpr Spellings AddEleventh{"add11", "add4"};
constexpr Spellings AddThirteenth{"add13"};
constexpr Spellings FlatFive{"b5"};
constexpr Spellings FlatNine{"b9"};
constexpr Spellings SharpNine{"#9"};
constexpr Spellings SharpEleven{"#11"};
constexpr Spellings FlatThirteen{"b13"};
constexpr Spellings Altered{"alt"};

// clang-format off
const std::array Words{
    //   spellings        removes            adds                    implies      alteration
    word(Major,            {},                {}),
    word(Minor,            tones({4}),        tones({3})),
    word(Diminished,       tones({4, 7}),     tones({3, 6})),
    word(Diminished7,      tones({4, 7}),     tones({3, 6, 9})),
    word(HalfDiminished,   tones({4, 7}),     tones({3, 6, 10})),
    word(Augmented,        tones({7}),        tones({8}),             {},          true),
    word(Sus4,             tones({3, 4}),     tones({5})),
    word(Sus2,             tones({3, 4}),     tones({2})),
    word(Power,            tones({3, 4}),     {}),
    word(Sixth,            {},                tones({9})),
    word(SixNine,          {},                tones({2, 9})),
    word(Seventh,          {},                tones({10})),
    word(MajorSeventh,     {},                tones({11})),
    word(Ninth,            {},                tones({2, 10})),
    word(MajorNinth,       {},                tones({2, 11})),
    word(Eleventh,         tones({4}),        tones({5, 10}),         tones({2})),
    word(Thirteenth,       {},                tones({9, 10}),         tones({2, 5})),
    word(MajorThirteenth,  {},                tones({9, 11}),         tones({2, 5})),
    word(AddNinth,         {},                tones({2})),
    word(AddEleventh,      {},                tones({5})),
    word(AddThirteenth,    {},                tones({9})),
    word(FlatFive,         tones({7}),        tones({6}),             {},          true),
    word(FlatNine,         tones({2}),        tones({1}),             {},          true),
    word(SharpNine,        tones({2}),        tones({3}),             {},          true),
    word(SharpEleven,      tones({5}),        tones({6}),             {},          true),
    word(FlatThirteen,     {},                tones({8}),             {},          true, tones({7})),
    word(Altered,          tones({2, 7}),     tones({1, 3, 6, 8, 10}), {},         true),
};
// clang-format on

} // namespace

std::span<const SymbolWord> symbolWords() { return Words; }

} // namespace tavrin
