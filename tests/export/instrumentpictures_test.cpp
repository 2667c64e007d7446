// PNG pictures of instruments other than the six-string guitar, decoded and
// read as a player would: how many strings and frets they show.
//
// With TAVRIN_DOCS_DIR set, the ukulele box is also written there as
// ukulele-box.png, the README's picture:
//   TAVRIN_DOCS_DIR=docs build/tests/export/tavrin_export_tests --gtest_filter='UkuleleBox.*'
#include "export/export.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace tavrin {
namespace {

QImage decoded(const std::string& png)
{
    return QImage::fromData(QByteArray::fromStdString(png), "PNG");
}

// Runs of neighbouring pixels that pass `test` along a row or a column.
int runsAlong(const QImage& image, bool row, int at, int from, int to,
              const std::function<bool(const QColor&)>& test)
{
    int runs = 0;
    bool inRun = false;
    for (int i = from; i < to; ++i) {
        const bool passes = test(row ? image.pixelColor(i, at) : image.pixelColor(at, i));
        runs += passes && !inRun;
        inRun = passes;
    }
    return runs;
}

bool isFret(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() < 100; }
bool isString(const QColor& c) { return c.red() > 150 && c.blue() > 150; }
bool isInk(const QColor& c) { return qGray(c.rgb()) < 128; }

struct BoardCase {
    const char* name;
    int strings;
    int frets;
    bool leftHanded;
};

const BoardCase BoardCases[] = {
    {"guitar_7_strings", 7, 22, false},
    {"bass_4_strings_24_frets", 4, 24, false},
    {"ukulele_18_frets_left_handed", 4, 18, true},
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

class InstrumentBoardPng : public ::testing::TestWithParam<BoardCase> {};

// Across the neck at its second fret space, one light line a string; along
// it just inside its top edge, clear of strings and markers, one yellow line
// a fret.
TEST_P(InstrumentBoardPng, ShowsEveryStringAndFret)
{
    const BoardCase& c = GetParam();
    BoardStyle style;
    style.stringCount = c.strings;
    style.neckFrets = c.frets;
    style.leftHanded = c.leftHanded;
    const FretGeometry g = boardPictureGeometry(style);
    const QImage image = decoded(boardPng(nullptr, style, 2 * BoardPixelWidth));
    ASSERT_FALSE(image.isNull());
    const auto px = [&](float x) {
        const float right = c.leftHanded ? g.neckLength - x : x;
        return int(std::lround((right - g.scaleLeft) / g.scaleWidth * float(image.width())));
    };
    const auto py = [&](float y) {
        return int(std::lround((y - g.scaleTop) / g.scaleHeight * float(image.height())));
    };
    const int column = px(g.fretMiddleX[2]);
    EXPECT_EQ(runsAlong(image, false, column, py(0) + 1, py(g.stringGap * float(c.strings)) - 1,
                        isString),
              c.strings);
    const int row = py(0.15f * g.stringGap);
    EXPECT_EQ(runsAlong(image, true, row, 0, image.width(), isFret), c.frets);
}

INSTANTIATE_TEST_SUITE_P(Instruments, InstrumentBoardPng, ::testing::ValuesIn(BoardCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// C on a ukulele: strings 4 to 1 (G C E A) open but the A string at fret 3.
ChordBoxInput ukuleleC()
{
    ChordBoxInput box;
    box.voicing = Voicing(4);
    for (int string = 1; string <= 4; ++string)
        box.voicing.set(string, string == 1 ? 3 : 0);
    box.fingers = ChordBoxInput::noFingers();
    box.fingers[0] = 3;
    for (const int open : {1, 2, 3})
        box.fingers[static_cast<std::size_t>(open)] = 0;
    box.title = "C";
    return box;
}

// Four strings a pixel a box unit apart twice over, the ring finger's dot on
// the first string at fret 3 and nothing on the others.
TEST(UkuleleBox, ShowsFourStringsAndItsOneDot)
{
    const ChordBoxInput box = ukuleleC();
    const std::string png = chordBoxPng(box);
    const QImage image = decoded(png);
    ASSERT_FALSE(image.isNull());
    const ChordBoxLayout layout = layoutChordBox(box);
    EXPECT_EQ(image.width(), 2 * int(std::lround(layout.width())));
    const auto px = [](float units) { return int(std::lround(2 * units)); };
    EXPECT_EQ(runsAlong(image, true, px(layout.dotY(4)), 0, image.width(), isInk), 4);
    const int fretThree = px(layout.dotY(3));
    EXPECT_TRUE(isInk(image.pixelColor(px(layout.stringX(1)) + 6, fretThree)));
    for (const int string : {2, 3, 4})
        EXPECT_FALSE(isInk(image.pixelColor(px(layout.stringX(string)) + 6, fretThree)))
            << "string " << string;

    if (const char* docs = std::getenv("TAVRIN_DOCS_DIR")) {
        QFile file(QString::fromUtf8(docs) + QStringLiteral("/ukulele-box.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png.data(), qint64(png.size()));
    }
}

} // namespace
} // namespace tavrin
