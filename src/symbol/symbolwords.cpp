/*
 * Holds the table of every word a chord symbol may carry after its root, each with its spellings
 * and the tones it removes, adds and implies, where it may stand and which chord part it settles.
 * symbolWords() exposes that one static array as a span. The helpers `word`, `placed` and
 * `deciding` build entries by value at compile time, so each table row reads as a base word with a
 * place or a decided part layered on.
 */
#include "symbolwords.h"

#include <array>
#include <initializer_list>

namespace tavrin {

namespace {

// Builds a set of semitones above the root from a list: tones({0, 4, 7}) sets bits 0, 4 and 7, the
// major triad.
constexpr ToneSet tones(std::initializer_list<int> list)
{
    // Collected in a 64-bit integer first; only bits 0 to 11 are kept by the bitset constructor.
    unsigned long long bits = 0;
    for (const int tone : list)
        bits |= 1ULL << tone;
    return ToneSet(bits);
}

using Spellings = std::string_view[];

// An entry that may stand anywhere and decides no part: the three trailing braces leave place,
// decides and leavesOptional at their zero values (Anywhere, NoPart, no tones).
constexpr SymbolWord word(std::span<const std::string_view> spellings, ToneSet removes,
                          ToneSet adds, ToneSet implies = {}, bool alteration = false,
                          ToneSet removesBesideAlteration = {})
{
    // The fields follow SymbolWord's declaration order, so this list must change with the struct.
    return {spellings, removes, adds, implies, alteration, removesBesideAlteration, {}, {}, {}};
}

// Takes the word by value and returns the changed copy, so it can wrap `word(...)` in a constant
// expression.
constexpr SymbolWord placed(SymbolWord word, WordPlace place)
{
    word.place = place;
    return word;
}

// `parts` is a set of ChordPart flags, combined with `|`, as with ThirdAndFifth | SeventhPart.
constexpr SymbolWord deciding(SymbolWord word, std::uint8_t parts)
{
    word.decides = parts;
    return word;
}

// Diminished and power chords settle both the third and the fifth, so "C5m" clashes through
// ThirdPart and "Cdimaug" through FifthPart.
constexpr std::uint8_t ThirdAndFifth = ThirdPart | FifthPart;

// Tones: 1 b9, 2 9, 3 b3/#9, 4 3, 5 11/sus4, 6 b5/#11, 7 5, 8 #5/b13, 9 6/13,
// 10 b7, 11 maj7. Δ and ^ alone are the major seventh, as lead sheets write it.
constexpr Spellings Major{"maj", "Maj", "M"};
// Spellings are matched as written: "M" is major but "m" is minor.
constexpr Spellings Minor{"m", "min", "mi"};
// The hyphen and the en dash read as minor only right after the root; elsewhere "-" lowers a tone,
// as in "-9".
constexpr Spellings MinorSign{"-", "–"};
constexpr Spellings Diminished{"dim", "°", "o", "0"};
constexpr Spellings Diminished7{"dim7", "°7", "o7", "07"};
constexpr Spellings HalfDiminished{"ø", "ø7", "h", "h7"};
constexpr Spellings Augmented{"aug", "+", "#5", "+5"};
constexpr Spellings Sus4{"sus", "sus4"};
constexpr Spellings Sus2{"sus2"};
// "5" is a power chord only after the root; in "7b5" the reader takes the longer "b5".
constexpr Spellings Power{"5"};
constexpr Spellings AddedSecond{"2"};
constexpr Spellings Sixth{"6"};
// The reader takes the longest spelling that matches, so "6/9" is read whole rather than as "6"
// followed by a bass "/9".
constexpr Spellings SixNine{"6/9", "69"};
constexpr Spellings Seventh{"7"};
// "maj7" and the other spellings are one word that adds the major seventh (tone 11); "maj" alone
// adds nothing.
constexpr Spellings MajorSeventh{"maj7", "Maj7", "M7", "Ma7", "ma7", "j7", "Δ", "Δ7", "^", "^7"};
constexpr Spellings Ninth{"9"};
constexpr Spellings MajorNinth{"maj9", "Maj9", "M9", "Ma9", "ma9", "j9", "Δ9", "^9"};
constexpr Spellings Eleventh{"11"};
constexpr Spellings Thirteenth{"13"};
constexpr Spellings MajorThirteenth{"maj13", "Maj13", "M13", "Ma13", "ma13", "j13", "Δ13", "^13"};
// "add2" adds the same tone as "add9" (2): the table has no octave.
constexpr Spellings AddNinth{"add9", "add2"};
constexpr Spellings AddEleventh{"add11", "add4"};
constexpr Spellings AddThirteenth{"add13"};
constexpr Spellings FlatFive{"b5", "-5"};
constexpr Spellings FlatNine{"b9"};
// Kept apart from FlatNine because this spelling is limited to AfterNumber in the table.
constexpr Spellings FlatNineSign{"-9"};
constexpr Spellings SharpNine{"#9"};
constexpr Spellings SharpNineSign{"+9"};
constexpr Spellings SharpEleven{"#11"};
constexpr Spellings SharpElevenSign{"+11"};
constexpr Spellings FlatThirteen{"b13"};
constexpr Spellings FlatThirteenSign{"-13"};
constexpr Spellings Altered{"alt"};

// Short names so the table rows stay aligned.
constexpr auto InParentheses = WordPlace::InParentheses;
constexpr auto OutsideParentheses = WordPlace::OutsideParentheses;
constexpr auto AfterNumber = WordPlace::AfterNumber;
constexpr auto AfterRoot = WordPlace::AfterRoot;

// clang-format off
constexpr SymbolWord AddedSecondWord{AddedSecond, {}, tones({2}), {}, false, {},
                                     WordPlace::Anywhere, NoPart, tones({4})};

// Ninth, Eleventh and Thirteenth each appear twice: outside parentheses they also add the b7 (10),
// inside they add only their own tone. Example: "C7" is 0 4 7 plus 10. "Cm7" removes 4, adds 3,
// then adds 10, giving 0 3 7 10. "C11" removes the major third 4 and adds 5 and 10, with 2
// optional. "Calt" drops 2 and 7 and adds 1 3 6 8 10.
const std::array Words{
    //   spellings        removes            adds                    implies      alteration
    word(Major,            {},                {}),
    deciding(word(Minor,   tones({4}),        tones({3})), ThirdPart),
    deciding(placed(word(MinorSign, tones({4}), tones({3})), AfterRoot), ThirdPart),
    deciding(word(Diminished, tones({4, 7}),  tones({3, 6})), ThirdAndFifth),
    deciding(word(Diminished7, tones({4, 7}), tones({3, 6, 9})), ThirdAndFifth | SeventhPart),
    deciding(word(HalfDiminished, tones({4, 7}), tones({3, 6, 10})), ThirdAndFifth | SeventhPart),
    deciding(word(Augmented, tones({7}),      tones({8}),             {},          true), FifthPart),
    word(Sus4,             tones({3, 4}),     tones({5})),
    word(Sus2,             tones({3, 4}),     tones({2})),
    deciding(placed(word(Power, tones({3, 4}), {}), AfterRoot), ThirdAndFifth),
    AddedSecondWord,
    word(Sixth,            {},                tones({9})),
    word(SixNine,          {},                tones({2, 9})),
    deciding(word(Seventh, {},                tones({10})), SeventhPart),
    word(MajorSeventh,     {},                tones({11})),
    placed(word(Ninth,     {},                tones({2, 10})), OutsideParentheses),
    word(MajorNinth,       {},                tones({2, 11})),
    placed(word(Eleventh,  tones({4}),        tones({5, 10}),         tones({2})), OutsideParentheses),
    deciding(placed(word(Thirteenth, {},      tones({9, 10}),         tones({2, 5})), OutsideParentheses), ThirteenthPart),
    deciding(word(MajorThirteenth, {},        tones({9, 11}),         tones({2, 5})), ThirteenthPart),
    placed(word(Ninth,     {},                tones({2})), InParentheses),
    placed(word(Eleventh,  {},                tones({5})), InParentheses),
    deciding(placed(word(Thirteenth, {},      tones({9})), InParentheses), ThirteenthPart),
    word(AddNinth,         {},                tones({2})),
    word(AddEleventh,      {},                tones({5})),
    deciding(word(AddThirteenth, {},          tones({9})), ThirteenthPart),
    deciding(word(FlatFive, tones({7}),       tones({6}),             {},          true), FifthPart),
    word(FlatNine,         tones({2}),        tones({1}),             {},          true),
    placed(word(FlatNineSign, tones({2}),     tones({1}),             {},          true), AfterNumber),
    word(SharpNine,        tones({2}),        tones({3}),             {},          true),
    placed(word(SharpNineSign, tones({2}),    tones({3}),             {},          true), AfterNumber),
    word(SharpEleven,      tones({5}),        tones({6}),             {},          true),
    placed(word(SharpElevenSign, tones({5}),  tones({6}),             {},          true), AfterNumber),
    deciding(word(FlatThirteen, {},           tones({8}),             {},          true, tones({7})), ThirteenthPart),
    deciding(placed(word(FlatThirteenSign, {}, tones({8}),            {},          true, tones({7})), AfterNumber), ThirteenthPart),
    word(Altered,          tones({2, 7}),     tones({1, 3, 6, 8, 10}), {},         true),
};
// clang-format on

} // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const SymbolWord> symbolWords() { return Words; }

} // namespace tavrin
