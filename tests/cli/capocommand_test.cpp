// tavrin-find --transpose, --suggest-capo and --capo-auto: the lines they
// print, their usage errors and the song written at the best capo.

#include "cli/findcommand.h"
#include "shared/findrun.h"
#include "shared/scratchfolder.h"
#include "song/songreader.h"
#include "symbol/symbol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// A song in Db, with two lines and eight chord changes, using the four chords Db, Gb, Ab and Bbm.
const std::string AwkwardSong = "{title: Awkward}\n{key: Db}\n"
                                "[Db]Hello [Gb]there [Ab]my [Bbm]friend\n"
                                "[Db]Hello [Gb]there [Ab]my [Db]friend\n";

// Fixture on a scratch folder named by the given prefix. song() writes a file there and returns
// its path.
class CapoCommand : public tests::ScratchFolderTest {
protected:
    CapoCommand() : ScratchFolderTest("tavrin-capo-") {}

    std::string song(const std::string& name, const std::string& text) const
    {
        // Binary mode, so the text's newlines reach the file exactly as given.
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
};

// Each case must exit with ExitUsage, print nothing on standard output, and include its message in
// standard error. The cases show that --transpose refuses 12, -12 and an explicit plus sign, and
// that --suggest-capo needs a song or progression.
TEST_F(CapoCommand, UsageErrors)
{
    const std::string file = song("in.cho", AwkwardSong);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--song", file, "--suggest-capo", "--capo", "2"},
         "--capo cannot be used with --suggest-capo: every capo is tried"},
        {{"--progression", "C G", "--capo", "1", "--capo-auto"},
         "--capo cannot be used with --capo-auto: every capo is tried"},
        {{"--song", file, "--suggest-capo", "--capo-auto"},
         "--suggest-capo and --capo-auto cannot be used together"},
        {{"--song", file, "--transpose", "12"}, "bad value '12' for --transpose"},
        {{"--song", file, "--transpose", "-12"}, "bad value '-12' for --transpose"},
        {{"--song", file, "--transpose", "+2"}, "bad value '+2' for --transpose"},
        {{"--transpose", "2", "--key", "D"}, "cannot be used with --transpose"},
        {{"--suggest-capo"}, "cannot be used with --suggest-capo"},
        {{"--progression", "E A", "--tuning", "Bass", "--suggest-capo"},
         "--suggest-capo: a bass takes no capo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const tests::FindRun run = tests::runFindCaptured(c.args);
        EXPECT_EQ(run.status, ExitUsage);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// "capo N  cost C.CCCCC  NAME NAME …", "  (current)" after the song's own.
bool isCapoLine(std::string text)
{
    // The marker is removed first, so the names check below sees only chord names.
    const std::string current = "  (current)";
    if (text.ends_with(current))
        text.resize(text.size() - current.size());
    // True only for a non-empty run of decimal digits.
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::istringstream words(text);
    std::string capo, number, cost, amount;
    // Reads the first four words, expected to be "capo", N, "cost" and the amount.
    words >> capo >> number >> cost >> amount;
    const std::size_t point = amount.find('.');
    // Rebuilds the prefix with its exact double spaces and requires it at the start. N must be a
    // single digit from 0 to 7. The amount needs digits, a point and exactly five decimals.
    // Example: "12.34567" has its point at index 2, and 8 − 2 = 6 passes.
    if (!text.starts_with("capo " + number + "  cost " + amount + "  ") || number.size() != 1 ||
        number[0] < '0' || number[0] > '7' || point == std::string::npos ||
        !digits(std::string_view(amount).substr(0, point)) || amount.size() - point != 6 ||
        !digits(std::string_view(amount).substr(point + 1)))
        return false;
    // Everything after the prefix, meant to be the chord names.
    const std::string names = text.substr(("capo " + number + "  cost " + amount + "  ").size());
    std::istringstream each(names);
    std::string name, rebuilt;
    // Every name must start with a letter A to G. Joining the names with single spaces must give
    // back the remainder exactly, so doubled or trailing spaces fail, and so does an empty
    // remainder.
    while (each >> name) {
        if (name[0] < 'A' || name[0] > 'G')
            return false;
        rebuilt += (rebuilt.empty() ? "" : " ") + name;
    }
    return !rebuilt.empty() && rebuilt == names;
}

// Runs once for the song and once for the progression. The output before the first blank line must
// be exactly eight capo lines, one marked current and one for capo 6. What follows the blank line
// must equal the output of --capo-auto alone.
TEST_F(CapoCommand, SuggestListsEveryCapoThenPlaysTheBest)
{
    const std::string file = song("in.cho", AwkwardSong);
    for (const std::vector<std::string>& asked :
         {std::vector<std::string>{"--song", file}, {"--progression", "Db Gb Ab Bbm"}}) {
        SCOPED_TRACE(asked.front());
        std::vector<std::string> suggest = asked;
        suggest.push_back("--suggest-capo");
        const tests::FindRun run = tests::runFindCaptured(suggest);
        ASSERT_EQ(run.status, ExitDone) << run.err;
        const std::size_t blank = run.out.find("\n\n");
        ASSERT_NE(blank, std::string::npos) << run.out;
        std::istringstream lines(run.out.substr(0, blank));
        std::string text;
        int count = 0;
        while (std::getline(lines, text)) {
            ++count;
            EXPECT_TRUE(isCapoLine(text)) << text;
        }
        EXPECT_EQ(count, 8);
        EXPECT_NE(run.out.find("  Db Gb Ab Bbm  (current)\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("capo 6  cost "), std::string::npos);
        std::vector<std::string> best = asked;
        best.push_back("--capo-auto");
        const tests::FindRun applied = tests::runFindCaptured(best);
        ASSERT_EQ(applied.status, ExitDone) << applied.err;
        // The + 2 skips both newlines of the blank line.
        EXPECT_EQ(run.out.substr(blank + 2), applied.out);
    }
}

// What a song sounds: each change's root and bass as pitch classes, the capo
// added, and each pinned shape's notes.
std::vector<std::string> sound(const std::string& text)
{
    // Read failures are reported through EXPECT, and the function then returns an empty list
    // instead of dereferencing the missing song.
    const SongRead read = readSong(text, "in.cho", StandardTuning);
    EXPECT_TRUE(read.song) << read.error;
    std::vector<std::string> heard;
    if (!read.song)
        return heard;
    for (const std::size_t change : read.song->changes) {
        const SongChord& chord = read.song->chords[change];
        const SymbolParse parsed = parseSymbol(chord.name);
        EXPECT_TRUE(parsed.symbol) << chord.name;
        // The song's capo plus the chord's own transpose, added to the root modulo 12. For
        // example, root 10 moved by 4 gives 14 % 12 = 2.
        const int moved = read.song->capo + chord.transpose;
        std::string notes =
            std::to_string((parsed.symbol->root + moved) % 12) + parsed.symbol->quality;
        // A pinned chord adds each sounding string's note, from string 6 down to 1, with the
        // song's capo applied. Muted strings are skipped.
        if (chord.pin) {
            Instrument instrument = StandardTuning;
            instrument.capo = read.song->capo;
            for (int s = 6; s >= 1; --s)
                if (chord.pin->at(s) != Muted)
                    notes += " " + std::to_string(instrument.noteAt(s, chord.pin->at(s)));
        }
        heard.push_back(notes);
    }
    return heard;
}

// Writes the song at the best capo, then compares each change's root and quality (the text before
// the first space) with the original's. If chordii is installed, the written file must also pass
// it, and any warning it prints may concern only key or capo.
TEST_F(CapoCommand, TheSongWrittenAtTheBestCapoSoundsAsTheSongDid)
{
    const std::string file = song("in.cho", AwkwardSong);
    const tests::FindRun run =
        tests::runFindCaptured({"--song", file, "--capo-auto", "--chordpro", path("best.cho")});
    ASSERT_EQ(run.status, ExitDone) << run.err;
    const std::string written = read(path("best.cho"));
    EXPECT_NE(written.find("{capo: "), std::string::npos) << written;
    // The written song pins every chord; the same sound, shape by shape, as
    // the song played at the capo its lines name.
    std::vector<std::string> before = sound(AwkwardSong);
    std::vector<std::string> after = sound(written);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t k = 0; k < after.size(); ++k)
        EXPECT_EQ(after[k].substr(0, after[k].find(' ')), before[k]) << k;
    // Skips only the chordii part when the shell cannot find the program.
    if (std::system("command -v chordii >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chordii is not installed (scripts/install-deps test installs it)";
    const std::string log = path("chordii.log");
    const int status =
        std::system(("chordii -o /dev/null '" + path("best.cho") + "' 2>'" + log + "'").c_str());
    EXPECT_EQ(status, 0);
    std::istringstream complaints(read(log));
    std::string line;
    // chordii does not know {key} and {capo}; it reads every define.
    while (std::getline(complaints, line)) {
        if (line.starts_with("WARNING")) {
            EXPECT_TRUE(line.find("[key]") != std::string::npos ||
                        line.find("[capo]") != std::string::npos)
                << line;
        }
    }
}

// Down one: Am→G#m, C→B and G→F#, and the F pin 133211 becomes 022100. The Am and G pins have open
// strings that would go below fret 0, so each must be warned about. Up two: x02210→x24432 (Bm),
// 133211→355433 (G), C→D and 320003→542225 (A), with no warnings.
TEST_F(CapoCommand, TransposeMovesTheProgressionAndItsPins)
{
    const tests::FindRun run = tests::runFindCaptured(
        {"--progression", "Am=x02210 | F=133211 C G=320003", "--transpose", "-1"});
    ASSERT_EQ(run.status, ExitDone) << run.err;
    EXPECT_TRUE(run.out.starts_with("G#m  ")) << run.out;
    EXPECT_NE(run.out.find("\nE  0 2 2 1 0 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nB  "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nF#  "), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("the pin Am=x02210 moved -1 frets would leave the neck"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("the pin G=320003"), std::string::npos) << run.err;
    const tests::FindRun up = tests::runFindCaptured(
        {"--progression", "Am=x02210 | F=133211 C G=320003", "--transpose", "2"});
    ASSERT_EQ(up.status, ExitDone) << up.err;
    EXPECT_TRUE(up.out.starts_with("Bm  x 2 4 4 3 2\nG  3 5 5 4 3 3\nD  ")) << up.out;
    EXPECT_NE(up.out.find("\nA  5 4 2 2 2 5\n"), std::string::npos) << up.out;
    EXPECT_TRUE(up.err.empty()) << up.err;
}

} // namespace
} // namespace tavrin
