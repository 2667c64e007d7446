// A song compared at every capo: the shapes each capo needs, what each
// costs, and the song written back at the best one.

#include "session/capochoice.h"

#include "session/playingstyle.h"
#include "song/songreader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tavrin {
namespace {

// Loaded once from TAVRIN_DATA_DIR on the first call and kept in a function-local static, so every
// test and case shares one load; the dereference assumes the load produced tables.
const Tables& tables()
{
    static const Tables loaded = *loadTables(TAVRIN_DATA_DIR).tables;
    return loaded;
}

// The settings and ease weight are those the default style gives the default search settings; the
// caller chooses the capo request and a transpose, 0 unless given.
SongRequest strummed(CapoAsk capo, int transpose = 0)
{
    const StyledSettings styled = styledSettings(SearchSettings{}, StyleChoice{});
    SongRequest request;
    request.shownName = "in.cho";
    request.settings = styled.settings;
    request.easeWeight = styled.easeWeight;
    request.transpose = transpose;
    request.capo = capo;
    return request;
}

const CapoTried& atCapo(const SongAnswer& answer, int capo)
{
    // A capo missing from the answer is reported with its number, but the dereference after it
    // still runs, so callers may ask only for capos the answer holds.
    const auto tried = std::ranges::find(answer.capos, capo, &CapoTried::capo);
    EXPECT_NE(tried, answer.capos.end()) << capo;
    return *tried;
}

// The song written by hand at `capo` with the shapes' names, chosen as
// --song chooses it: its cost.
Cost handWrittenCost(const std::string& song)
{
    // AsWritten takes the song's own capo line as it stands, so this is the cost of the
    // hand-written version, not of a suggestion.
    const SongAnswer plain = answerSong(song, strummed(CapoAsk::AsWritten), tables());
    EXPECT_TRUE(plain.song.opened()) << plain.song.error;
    // The instrument comes from the song read with the request's instrument, so the written capo
    // line is part of it.
    return songPathCost(plain.song.found,
                        songInstrument(plain.song.found.song,
                                       strummed(CapoAsk::AsWritten).settings.instrument))
        .cost;
}

TEST(CapoChoice, TheChordBooksCaposCostWhatTheSongWrittenThereCosts)
{
    // Each case has a song, versions written by hand at some capos whose costs must match, and the
    // shape names expected at some capos. The names list each chord once, in the order the song
    // first uses it.
    const struct {
        const char* name;
        std::string song;
        std::vector<std::pair<int, std::string>> written; // capo, the song with its shapes
        std::vector<std::pair<int, std::string>> shapes;
    } cases[] = {
        {"Db: four barres at capo 0",
         "{key: Db}\n[Db]a [Gb]b [Ab]c [Bbm]d\n[Db]a [Gb]b [Ab]c [Db]d\n",
         {{6, "{capo: 6}\n[G]a [C]b [D]c [Em]d\n[G]a [C]b [D]c [G]d\n"},
          {1, "{capo: 1}\n[C]a [F]b [G]c [Am]d\n[C]a [F]b [G]c [C]d\n"}},
         {{0, "Db Gb Ab Bbm"}, {1, "C F G Am"}, {4, "A D E F#m"}, {6, "G C D Em"}}},
        {"Eb Ab Bb",
         "[Eb]a [Ab]b [Bb]c [Eb]d\n[Ab]a [Bb]b [Eb]c\n",
         {{1, "{capo: 1}\n[D]a [G]b [A]c [D]d\n[G]a [A]b [D]c\n"},
          {6, "{capo: 6}\n[A]a [D]b [E]c [A]d\n[D]a [E]b [A]c\n"}},
         {{1, "D G A"}, {6, "A D E"}, {3, "C F G"}}},
        {"C F G Am: already open",
         "[C]a [F]b [G]c [Am]d\n[C]a [F]b [G]c [C]d\n",
         {{0, "[C]a [F]b [G]c [Am]d\n[C]a [F]b [G]c [C]d\n"},
          {5, "{capo: 5}\n[G]a [C]b [D]c [Em]d\n[G]a [C]b [D]c [G]d\n"}},
         {{0, "C F G Am"}, {5, "G C D Em"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SongAnswer answer = answerSong(c.song, strummed(CapoAsk::Suggest), tables());
        ASSERT_TRUE(answer.song.opened()) << answer.song.error;
        // Eight capos are tried for each of these songs.
        ASSERT_EQ(answer.capos.size(), 8U);
        for (const auto& [capo, shapes] : c.shapes) {
            std::string names;
            // Names are joined with single spaces so the list compares as one string; at capo 1
            // the first case gives "C F G Am".
            for (const std::string& shape : atCapo(answer, capo).shapes)
                names += (names.empty() ? "" : " ") + shape;
            EXPECT_EQ(names, shapes) << "capo " << capo;
        }
        for (const auto& [capo, song] : c.written)
            EXPECT_EQ(atCapo(answer, capo).cost.cost, handWrittenCost(song)) << "capo " << capo;
        // None of these songs has a capo line, so capo 0 must be marked as current.
        EXPECT_TRUE(atCapo(answer, 0).current);
        // Sorted by cost, with ties going to the lower capo, so front() is the best and the lowest
        // of equals.
        EXPECT_TRUE(std::ranges::is_sorted(
            answer.capos, {}, [](const CapoTried& t) { return std::pair(t.cost.cost, t.capo); }));
        // The song comes back at the best capo, as its line says.
        EXPECT_EQ(answer.song.found.song.capo, answer.capos.front().capo);
        // Reading the returned text back as written must cost what the best capo's entry says, so
        // the text and the ranking agree.
        EXPECT_EQ(handWrittenCost(answer.song.text), answer.capos.front().cost.cost);
    }
}

TEST(CapoChoice, TheCapoDirectiveIsReplacedAddedOrRemoved)
{
    // Worked examples: capo 0 to 2 lowers each shape by 2, so A becomes G, E7 becomes D7 and the
    // key follows. Capo 3 to 0 raises by 3, so G becomes Bb and Em becomes Gm. Capo 4 to 2 raises
    // the pinned G by 2, to frets 5 4 2 2 2 5. Capo 2 to 4 would need its open strings at fret -2,
    // so the define goes.
    const struct {
        const char* name;
        std::string song;
        int capo;
        std::string moved;
    } cases[] = {
        {"added after the opening directives", "{title: T}\n{key: A}\n\n[A]a [E7]b\n", 2,
         "{title: T}\n{key: G}\n\n{capo: 2}\n[G]a [D7]b\n"},
        {"replaced where it stands", "{title: T}\r\n{capo: 2}\r\n[G]a\r\n{capo: 2}\r\n", 5,
         "{title: T}\r\n{capo: 5}\r\n[E]a\r\n{capo: 5}\r\n"},
        {"removed at capo 0", "{capo: 3}\n{title: T}\n[G]a [Em]b\n", 0,
         "{title: T}\n[Bb]a [Gm]b\n"},
        {"a pin moves with the shapes",
         "{capo: 4}\n{define: G base-fret 1 frets 3 2 0 0 0 3}\n[G]a\n", 2,
         "{capo: 2}\n{define: A base-fret 1 frets 5 4 2 2 2 5}\n[A]a\n"},
        {"a pin whose open strings would go below the capo is dropped",
         "{capo: 2}\n{define: G base-fret 1 frets 3 2 0 0 0 3}\n[G]a\n", 4, "{capo: 4}\n[F]a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MovedText moved =
            songAtCapo(c.song, "in.cho", StandardTuning, c.capo, NoteNames::Automatic);
        EXPECT_EQ(moved.text, c.moved);
    }
}

// The shared searches are a fast path: each capo's chords must get the
// voicings, in the order, that a search of its own gives.
TEST(CapoChoice, SharedSearchesFindWhatEachCaposOwnSearchFinds)
{
    const std::vector<std::string> symbols{"C",  "Dm", "E7",   "F#m7b5", "G/B",  "Abmaj7",
                                           "A5", "Bb", "C#m9", "Ebsus4", "Fadd9"};
    // A fixed seed gives the same twelve random songs on every run.
    std::mt19937 random(38);
    const SearchSettings settings = styledSettings(SearchSettings{}, StyleChoice{}).settings;
    for (int trial = 0; trial < 12; ++trial) {
        std::string song;
        // Each song has 2 to 5 chords, each followed by the lyric "x".
        const int chords = 2 + static_cast<int>(random() % 4);
        for (int k = 0; k < chords; ++k)
            song += "[" + symbols[random() % symbols.size()] + "]x ";
        // One SharedSearches serves all eight capos of a song, so later capos can reuse what
        // earlier ones found; that reuse is what the comparison checks.
        SharedSearches shared;
        for (int capo = 0; capo <= 7; ++capo) {
            SCOPED_TRACE(song + " at capo " + std::to_string(capo));
            const std::string atCapo = "{capo: " + std::to_string(capo) + "}\n" + song + "\n";
            const SongRead read = readSong(atCapo, "in.cho", settings.instrument);
            ASSERT_TRUE(read.song) << read.error;
            // Both calls use the same settings and the limit 1000; only this one gets the shared
            // searches.
            const FoundSong fast = findSong(*read.song, "in.cho", settings, tables(), 1000,
                                            NoteNames::Automatic, UnknownChords::Refuse, &shared);
            const FoundSong plain = findSong(*read.song, "in.cho", settings, tables(), 1000);
            ASSERT_EQ(fast.problem, plain.problem);
            ASSERT_EQ(fast.chords.chords.size(), plain.chords.chords.size());
            // Voicing lists are compared whole, so the order of voicings must match as well as
            // their contents.
            for (std::size_t k = 0; k < fast.chords.chords.size(); ++k)
                EXPECT_EQ(fast.chords.chords[k].voicings, plain.chords.chords[k].voicings) << k;
        }
    }
}

} // namespace
} // namespace tavrin
