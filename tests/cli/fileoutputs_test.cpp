// The files tavrin-find writes besides its list: chord boxes, sheets, sound
// and the labelled board, read back as a user's program would read them.

#include "../board/minixml.h"
#include "../sound/wavreader.h"
#include "board/sheet.h"
#include "cli/findcommand.h"
#include "search/fingering.h"
#include "shared/findrun.h"
#include "shared/scratchfolder.h"
#include "sound/synth.h"
#include "sound/wav.h"

#include <QImage>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// Fixture on a scratch folder. find() requires success and returns standard output. run() returns
// the whole result unchecked, for runs expected to fail.
class FileOutputs : public tests::ScratchFolderTest {
protected:
    FileOutputs() : ScratchFolderTest("tavrin-outputs-") {}

    // Runs tavrin-find; its standard output.
    std::string find(const std::vector<std::string>& args) const
    {
        const tests::FindRun found = tests::runFindCaptured(args);
        EXPECT_EQ(found.status, ExitDone) << found.err;
        return found.out;
    }

    tests::FindRun run(const std::vector<std::string>& args) const
    {
        return tests::runFindCaptured(args);
    }

    // The names in the folder, hidden ones included, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        // directory_iterator lists in no set order, hence the sort.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Line `n` of tavrin-find's output as a voicing.
Voicing lineOf(const std::string& out, int n)
{
    // Keeps the n-th line, counting from 1, and parses the text before any '|' as a voicing.
    std::istringstream lines(out);
    std::string line;
    for (int i = 0; i < n; ++i)
        std::getline(lines, line);
    Voicing voicing;
    EXPECT_TRUE(parseVoicing(line.substr(0, line.find('|')), voicing)) << line;
    return voicing;
}

// The texts of every <text> element, depth first.
void collectTexts(const XmlElement& element, std::vector<std::string>& texts)
{
    // Pre-order, so a document's first <text> comes first in the list.
    if (element.name == "text")
        texts.push_back(element.text);
    for (const XmlElement& child : element.children)
        collectTexts(child, texts);
}

std::vector<std::string> textsOf(const std::string& svg)
{
    std::vector<std::string> texts;
    collectTexts(MiniXmlReader(svg).read(), texts);
    return texts;
}

int pdfPages(const std::string& file)
{
    // Standard error is discarded, so a missing pdfinfo or an unreadable file yields no "Pages:"
    // line and the result is -1. stoi skips the spaces after the colon.
    const std::string command = "pdfinfo '" + file + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string info;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        info += buffer;
    ::pclose(pipe);
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// For each strum, the file's bytes must equal the third printed line rendered with capo 2 and that
// strum, at 48000 Hz in one channel. No --strum must give Strum::Down.
TEST_F(FileOutputs, WavIsTheRenderedVoicingAsMono16BitAt48kHz)
{
    const struct {
        const char* strum;
        Strum expected;
    } cases[] = {{"", Strum::Down},
                 {"up", Strum::Up},
                 {"arpeggio", Strum::Arpeggio},
                 {"block", Strum::Block}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strum);
        std::vector<std::string> args{"--capo", "2", "--wav", path("a.wav"), "--draw", "3"};
        // An empty strum passes no --strum at all.
        if (*c.strum)
            args.insert(args.end(), {"--strum", c.strum});
        const std::string out = find(args);
        const std::string bytes = read(path("a.wav"));
        const testing::WavFile wav = testing::readWav(bytes);
        ASSERT_TRUE(wav.valid) << wav.problem;
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 48000);
        EXPECT_EQ(wav.bitsPerSample, 16);
        Instrument capo2;
        capo2.capo = 2;
        RenderOptions render;
        render.strum = c.expected;
        EXPECT_EQ(bytes, wavBytes(renderVoicing(lineOf(out, 3), capo2, render), 48000, 1));
    }
}

TEST_F(FileOutputs, BoxInEachFormatShowsTheDrawnLine)
{
    // The box must show the chord name first and each finger number of the second printed line.
    // The upper-case .PNG name must still load as an image larger than 100 pixels each way, and
    // the PDF must have one page.
    const std::string out = find({"--box", path("box.svg"), "--draw", "2", "--sort", "ease"});
    const std::vector<std::string> texts = textsOf(read(path("box.svg")));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Cmaj") << "the chord's name comes first, above the box";
    // The fingers in the dots are the fingering of the second line as printed.
    const Fingering fingering = fingerVoicing(lineOf(out, 2));
    for (int string = 1; string <= GuitarStringCount; ++string)
        if (fingering.at(string) > 0) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(fingering.at(string))),
                      texts.end());
        }

    find({"--box", path("box.PNG"), "--draw", "2"});
    QImage image;
    ASSERT_TRUE(image.loadFromData(read(path("box.PNG"))));
    EXPECT_GT(image.width(), 100);
    EXPECT_GT(image.height(), 100);

    find({"--box", path("box.pdf")});
    EXPECT_EQ(pdfPages(path("box.pdf")), 1);
}

// Tones that are a chord's take its name, however they were chosen.
TEST_F(FileOutputs, BoxTitleAndNoteNames)
{
    // Tones 0,4,7,10 over Eb must be titled Eb7, with note labels Eb, G, Bb and Db.
    find({"--tones", "0,4,7,10", "--key", "Eb", "--box", path("b.svg"), "--labels", "notes"});
    const std::vector<std::string> texts = textsOf(read(path("b.svg")));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Eb7");
    for (const char* note : {"Eb", "G", "Bb", "Db"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), note), texts.end()) << note;
    const struct {
        std::vector<std::string> args;
        const char* title;
    } cases[] = {
        {{"--chord", "m7", "--key", "3"}, "Ebm7"},
        {{"--tones", "0,3,7,10", "--key", "3"}, "Ebm7"},
        {{"--tones", "0,4,10", "--key", "3"}, "Eb (R 3 b7)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--box", path("t.svg"), "--muting", "any"});
        find(args);
        EXPECT_EQ(textsOf(read(path("t.svg"))).front(), c.title);
    }
}

// For each case, the PDF page count must match layoutSheet for the same number of boxes and paper.
// The SVG must hold one "Cmaj" title per box. The list "1,3,5-9,3,1-2,348" gives 1, 3, 5, 6, 7, 8,
// 9, 2 and 348: nine distinct voicings.
TEST_F(FileOutputs, SheetHoldsTheListedVoicingsOnTheirPages)
{
    const std::vector<std::string> cMajor{"--tones",  "0,4,7", "--doubling", "on",
                                          "--muting", "any",   "--filters",  "none"};
    const struct {
        const char* name;
        std::vector<std::string> args;
        int boxes;
        Paper paper;
    } cases[] = {
        {"all on A4", {}, 348, Paper::A4},
        {"all on Letter", {"--paper", "letter"}, 348, Paper::Letter},
        {"a list, duplicates once", {"--voicings", "1,3,5-9,3,1-2,348"}, 9, Paper::A4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = cMajor;
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--sheet", path("sheet.pdf")});
        find(args);
        SheetInput sized;
        sized.boxes.resize(static_cast<std::size_t>(c.boxes));
        sized.paper = c.paper;
        const int pages = pdfPages(path("sheet.pdf"));
        EXPECT_EQ(pages, layoutSheet(sized).pageCount);
        EXPECT_TRUE(c.boxes < 100 || pages > 1) << "many voicings take several pages";

        // The sheet path is the last argument, so the same run is repeated with SVG output.
        args.back() = path("sheet.svg");
        find(args);
        const std::vector<std::string> texts = textsOf(read(path("sheet.svg")));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Cmaj"), c.boxes);
    }
}

TEST_F(FileOutputs, BoardLabelsAndLeftHand)
{
    // --labels none must write the same board as no --labels. With finger labels, the board's
    // texts sorted must equal the first line's finger numbers sorted. Left-handed must differ from
    // the plain board and still parse as XML.
    find({"--svg", path("plain.svg")});
    find({"--svg", path("none.svg"), "--labels", "none"});
    EXPECT_EQ(read(path("plain.svg")), read(path("none.svg")));

    const std::string out = find({"--svg", path("fingers.svg"), "--labels", "fingers"});
    const Fingering fingering = fingerVoicing(lineOf(out, 1));
    std::vector<std::string> fingers;
    for (int string = GuitarStringCount; string >= 1; --string)
        if (fingering.at(string) > 0)
            fingers.push_back(std::to_string(fingering.at(string)));
    std::vector<std::string> texts = textsOf(read(path("fingers.svg")));
    std::sort(texts.begin(), texts.end());
    std::sort(fingers.begin(), fingers.end());
    EXPECT_EQ(texts, fingers);

    find({"--svg", path("left.svg"), "--left-handed"});
    EXPECT_NE(read(path("left.svg")), read(path("plain.svg")));
    EXPECT_NO_THROW(MiniXmlReader(read(path("left.svg"))).read());
}

// A search stopped at the limit has no voicing to draw: it says so as the
// list does, and no file at all is written, not even the board.
TEST_F(FileOutputs, PastTheLimitOutputsOfAVoicingWriteNothing)
{
    // All twelve tones, an empty --essential, --wide, doublings and any muting. The test expects
    // this search to stop at the limit.
    const std::vector<std::string> pastTheLimit{"--tones",      "0,1,2,3,4,5,6,7,8,9,10,11",
                                                "--essential=", "--wide",
                                                "--doubling",   "on",
                                                "--muting",     "any"};
    const struct {
        const char* name;
        std::vector<std::string> outputs;
    } cases[] = {
        {"box", {"--box", "b.png"}},
        {"wav at line 3", {"--wav", "a.wav", "--draw", "3"}},
        {"sheet", {"--sheet", "s.pdf"}},
        {"board beside a box", {"--svg", "board.svg", "--box", "b.svg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = pastTheLimit;
        // Takes the outputs in option-value pairs. A --draw value stays as given; every other
        // value becomes a scratch path.
        for (std::size_t i = 0; i < c.outputs.size(); i += 2)
            args.insert(args.end(),
                        {c.outputs[i],
                         c.outputs[i] == "--draw" ? c.outputs[i + 1] : path(c.outputs[i + 1])});
        const tests::FindRun found = run(args);
        EXPECT_EQ(found.status, ExitLimit) << found.err;
        EXPECT_EQ(found.out, "Please narrow your search\n");
        EXPECT_EQ(found.err, "");
        EXPECT_TRUE(names().empty());
    }
}

// One output that cannot be written keeps every old file as it was, and
// leaves no temporary behind.
TEST_F(FileOutputs, OneFailedOutputKeepsEveryOldFile)
{
    std::ofstream(path("board.svg")) << "old board";
    std::ofstream(path("box.svg")) << "old box";
    // The folder "nowhere" does not exist, so the WAV cannot be written. The run must exit with
    // ExitDataError. The two old files must keep their text, and no new.svg or other name may
    // appear.
    const tests::FindRun failed = run({"--svg", path("board.svg"), "--box", path("box.svg"),
                                       "--sheet", path("new.svg"), "--wav", path("nowhere/a.wav")});
    EXPECT_EQ(failed.status, ExitDataError);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("cannot write '" + path("nowhere/a.wav")), std::string::npos)
        << failed.err;
    EXPECT_EQ(read(path("board.svg")), "old board");
    EXPECT_EQ(read(path("box.svg")), "old box");
    EXPECT_EQ(names(), (std::vector<std::string>{"board.svg", "box.svg"}));
}

// The same file reached by two names is still one file: a usage error, and
// the file is left as it was.
TEST_F(FileOutputs, OneFileByTwoNamesIsAUsageError)
{
    std::ofstream(path("board.svg")) << "old";
    // One hard link and one symbolic link to board.svg. Each, paired with board.svg, must be
    // refused as naming the same file.
    fs::create_hard_link(path("board.svg"), path("hard.svg"));
    fs::create_symlink("board.svg", path("soft.svg"));
    for (const char* other : {"hard.svg", "soft.svg"}) {
        SCOPED_TRACE(other);
        const tests::FindRun same = run({"--svg", path("board.svg"), "--sheet", path(other)});
        EXPECT_EQ(same.status, ExitUsage);
        EXPECT_NE(same.err.find("--svg and --sheet name the same file"), std::string::npos)
            << same.err;
        EXPECT_EQ(read(path("board.svg")), "old");
    }
    // board.svg, hard.svg and soft.svg remain, and nothing else.
    EXPECT_EQ(names().size(), 3u);
}

// Where nothing draws PNG or PDF (a build without export), asking for one is
// a usage error that writes no file at all, the SVG beside it included.
TEST_F(FileOutputs, WithoutAPainterPngAndPdfAreUsageErrors)
{
    const struct {
        const char* option;
        const char* file;
    } cases[] = {{"--box", "b.png"}, {"--box", "b.PDF"}, {"--sheet", "s.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ostringstream out, err;
        const std::vector<std::string> args{"--svg", path("board.svg"), c.option, path(c.file)};
        // runFind is called directly with nullptr as its last argument. PNG and PDF, an upper-case
        // extension included, must be refused, with nothing on standard output and no file, not
        // even the SVG board.
        EXPECT_EQ(runFind(args, TAVRIN_DATA_DIR, out, err, nullptr), ExitUsage);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(std::string(c.option) + " '" + path(c.file) +
                                 "': this build writes SVG only"),
                  std::string::npos)
            << err.str();
        EXPECT_TRUE(names().empty());
    }
    std::ostringstream out, err;
    // With the same nullptr argument, SVG box and sheet must both be written.
    EXPECT_EQ(runFind({"--box", path("b.svg"), "--sheet", path("s.svg")}, TAVRIN_DATA_DIR, out, err,
                      nullptr),
              ExitDone)
        << err.str();
    EXPECT_EQ(names(), (std::vector<std::string>{"b.svg", "s.svg"}));
}

} // namespace
} // namespace tavrin
