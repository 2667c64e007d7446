// The Strummed style against the chord book: well-known songs get the shapes
// every songbook prints, and the style's row is what the front ends share.
#include "session/pathcost.h"
#include "session/playingstyle.h"
#include "session/songsession.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using tests::shippedTables;

Instrument tuningNamed(const std::string& name)
{
    const auto& tunings = shippedTables().tunings;
    for (std::size_t i = 0; i < tunings.size(); ++i)
        if (tunings.name(i) == name)
            return tunings[i];
    ADD_FAILURE() << "no tuning " << name;
    return tunings[0];
}

// What a chord book prints for each chord: any of the shapes listed.
using BookShapes = std::map<std::string, std::vector<std::string>>;

const BookShapes GuitarBook{
    {"G", {"3 2 0 0 0 3", "3 2 0 0 3 3"}},
    {"C", {"x 3 2 0 1 0"}},
    {"D", {"x x 0 2 3 2"}},
    {"A", {"x 0 2 2 2 0"}},
    {"E", {"0 2 2 1 0 0"}},
    {"F", {"1 3 3 2 1 1"}},
    {"Em", {"0 2 2 0 0 0"}},
    {"Am", {"x 0 2 2 1 0"}},
    {"Dm", {"x x 0 2 3 1"}},
    {"Bm", {"x 2 4 4 3 2"}},
    {"F#m", {"2 4 4 2 2 2"}},
    {"C#m", {"x 4 6 6 5 4"}},
    {"A7", {"x 0 2 0 2 0"}},
    {"D7", {"x x 0 2 1 2"}},
    {"E7", {"0 2 0 1 0 0"}},
    {"B7", {"x 2 1 2 0 2"}},
    {"G7", {"3 2 0 0 0 1"}},
    {"G/F#", {"2 x 0 0 0 3"}},
};

const BookShapes UkuleleBook{
    {"C", {"0 0 0 3"}},  {"F", {"2 0 1 0"}},  {"G", {"0 2 3 2"}},  {"Am", {"2 0 0 0"}},
    {"Bb", {"3 2 1 1"}}, {"D", {"2 2 2 0"}},  {"Em", {"0 4 3 2"}}, {"G7", {"0 2 1 2"}},
    {"C7", {"0 0 0 1"}}, {"Dm", {"2 2 1 0"}}, {"A7", {"0 1 0 0"}},
};

struct BookSong {
    const char* name;
    const char* tuning;
    const char* chordpro;
    // The chords Easiest first still puts another shape before the book's,
    // so that no weight gives the book's; each with the shape chosen.
    const char* missed = "";
};

// Three- and four-chord songs in the common keys and their relative minors,
// as songbooks for the campfire and the ukulele write them.
const BookSong BookSongs[] = {
    {"three chords in G", "Standard", "[G]a [C]b [G]c [D]d\n[G]e [C]f [D]g [G]h\n"},
    {"the fifties in G", "Standard", "[G]a [Em]b [C]c [D]d\n[G]e [Em]f [C]g [D]h [G]i\n"},
    {"four chords in C with F", "Standard", "[C]a [G]b [Am]c [F]d\n[C]e [G]f [F]g [C]h\n"},
    {"three chords in D and Bm", "Standard", "[D]a [G]b [A]c [D]d\n[Bm]e [G]f [A]g [D]h\n"},
    {"four chords in A", "Standard", "[A]a [D]b [E]c [A]d\n[F#m]e [D]f [E]g [A]h\n"},
    {"a song in E with B7", "Standard", "[E]a [A]b [E]c [B7]d\n[C#m]e [A]f [B7]g [E]h\n",
     "C#m x 4 2 1 2 0; "},
    {"A minor", "Standard", "[Am]a [Dm]b [E]c [Am]d\n[C]e [G]f [E7]g [Am]h\n"},
    {"E minor", "Standard", "[Em]a [C]b [G]c [D]d\n[Em]e [C]f [D]g [Em]h\n"},
    {"B minor", "Standard", "[Bm]a [G]b [D]c [A]d\n[Bm]e [G]f [A]g [Bm]h\n"},
    {"a blues in A with sevenths", "Standard", "[A7]a [D7]b [A7]c [E7]d [D7]e [A7]f\n"},
    {"G7 to C", "Standard", "[C]a [F]b [G7]c [C]d\n[Am]e [D7]f [G7]g [C]h\n"},
    {"the walk down", "Standard", "[G]a [G/F#]b [Em]c [C]d\n[G]e [D]f [G]g\n"},
    {"ukulele in C", "Ukulele", "[C]a [Am]b [F]c [G]d\n[C]e [F]f [G7]g [C]h\n"},
    {"ukulele in F", "Ukulele", "[F]a [Bb]b [C]c [F]d\n[Dm]e [Bb]f [C7]g [F]h\n"},
    {"ukulele in G", "Ukulele", "[G]a [C]b [D]c [G]d\n[Em]e [C]f [D]g [G]h\n"},
    {"ukulele with sevenths", "Ukulele", "[C]a [A7]b [Dm]c [G7]d [C]e\n"},
};

// The chords of `song` whose voicing is not the book's, each with the shape
// chosen; empty when every chord is the book's.
std::string notTheBook(const BookSong& song, int easeWeight)
{
    SearchSettings given;
    given.instrument = tuningNamed(song.tuning);
    const StyledSettings styled = styledSettings(given, {PlayingStyle::Strummed, easeWeight});
    const OpenedSong opened =
        chooseSong(song.chordpro, "book.cho", styled.settings, shippedTables(), styled.easeWeight);
    if (!opened.opened())
        return opened.error;
    const BookShapes& book = given.instrument.stringCount() == 4 ? UkuleleBook : GuitarBook;
    std::string wrong;
    for (std::size_t c = 0; c < opened.found.song.chords.size(); ++c) {
        const std::string& name = opened.found.song.chords[c].name;
        std::string shape(VoicingText(opened.found.voicing(c)).view());
        shape.pop_back();
        const std::vector<std::string>& shapes = book.at(name);
        if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            wrong += name + " " + shape + "; ";
    }
    return wrong;
}

// The default weight gives every book shape that some weight gives: from
// 5.9 up (20 included) the songs miss only what they list, below it more.
TEST(StrummedStyle, ChoosesTheChordBooksShapes)
{
    for (const int weight : {590, StrummedEaseWeight, MaxEaseWeight})
        for (const BookSong& song : BookSongs) {
            SCOPED_TRACE(std::string(song.name) + " at weight " + std::to_string(weight));
            EXPECT_EQ(notTheBook(song, weight), song.missed);
        }
}

// A jazz standard strummed: the barre shapes, not a shape near the nut that
// the little finger would have to bar.
TEST(StrummedStyle, AJazzStandardGetsTheBarreShapes)
{
    const char* song = "[Cm7]a [F7]b [Bbmaj7]c [Ebmaj7]d\n[Am7b5]e [D7]f [Gm]g\n";
    const StyledSettings styled = styledSettings({}, {PlayingStyle::Strummed});
    const OpenedSong opened =
        chooseSong(song, "autumn.cho", styled.settings, shippedTables(), styled.easeWeight);
    ASSERT_TRUE(opened.opened()) << opened.error;
    std::map<std::string, std::string> chosen;
    for (std::size_t c = 0; c < opened.found.song.chords.size(); ++c)
        chosen[opened.found.song.chords[c].name] = VoicingText(opened.found.voicing(c)).str();
    EXPECT_EQ(chosen["F7"], "1 3 1 2 1 1 ");
    EXPECT_EQ(chosen["Bbmaj7"], "x 1 3 2 3 1 ");
    EXPECT_EQ(chosen["Gm"], "3 5 5 3 3 3 ");
}

TEST(StrummedStyle, VoiceLeadingKeepsTheOptionsAsGiven)
{
    SearchSettings given;
    given.windowSpan = WideSpan;
    given.melodyString = 2;
    const StyledSettings voiceLeading = styledSettings(given, {PlayingStyle::VoiceLeading});
    EXPECT_EQ(voiceLeading.settings, given);
    EXPECT_EQ(voiceLeading.easeWeight, 0);
    StyleChoice strum{PlayingStyle::Strummed, 250};
    strum.givenWindow = true;
    const StyledSettings strummed = styledSettings(given, strum);
    EXPECT_EQ(strummed.easeWeight, 250);
    EXPECT_EQ(strummed.settings.windowSpan, WideSpan); // given: kept
    EXPECT_EQ(strummed.settings.melodyString, AnyString);
    EXPECT_FALSE(strummed.settings.doublingOff);
    EXPECT_FALSE(strummed.settings.standardMuting);
    EXPECT_TRUE(strummed.settings.openAnywhere);
}

} // namespace
} // namespace tavrin
