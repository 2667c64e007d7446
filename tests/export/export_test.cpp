#include "export/export.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace tavrin {
namespace {

// The open C box the pictures show.
ChordBoxInput openC()
{
    ChordBoxInput box;
    box.voicing = voicingOf("x 3 2 0 1 0");
    box.fingers = {0, 1, 0, 2, 3, -1};
    box.title = "Cmaj";
    return box;
}

// Where things must be in an open C box, from the box's own measures in box
// units: 172 x 182, string 6 at x 36 and the others 20 apart, the first fret
// line at y 42 and the others 24 apart, the x and o at y 32.
struct Sample {
    const char* what;
    double x;
    double y;
    bool dark;
};
constexpr double BoxWidth = 172;
constexpr double BoxHeight = 182;
const Sample OpenCSamples[] = {
    {"dot of string 5 at fret 3, beside its finger", 56 + 6, 42 + 2.5 * 24, true},
    {"empty cell at fret 4", 86, 42 + 3.5 * 24, false},
    {"nut", 86, 40, true},
    {"x over string 6", 36, 32, true},
    {"inside the o over string 1", 136, 32, false},
    {"ring of the o over string 1", 141, 32, true},
    {"below the box", 86, 42 + 5 * 24 + 8, false},
};

bool isDark(QRgb pixel) { return qGray(pixel) < 128; }
bool isWhite(QRgb pixel) { return qGray(pixel) > 200; }

// Counts the pixels in a box-unit rectangle that pass `test`.
template <typename Test>
int countIn(const QImage& image, double x1, double y1, double x2, double y2, Test test)
{
    const double sx = image.width() / BoxWidth;
    const double sy = image.height() / BoxHeight;
    int count = 0;
    for (int y = int(y1 * sy); y <= int(y2 * sy); ++y)
        for (int x = int(x1 * sx); x <= int(x2 * sx); ++x)
            count += test(image.pixel(x, y));
    return count;
}

void expectOpenC(const QImage& image)
{
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(double(image.height()) / image.width(), BoxHeight / BoxWidth, 0.01);
    const double sx = image.width() / BoxWidth;
    const double sy = image.height() / BoxHeight;
    for (const Sample& s : OpenCSamples) {
        SCOPED_TRACE(s.what);
        const QRgb pixel = image.pixel(int(std::lround(s.x * sx)), int(std::lround(s.y * sy)));
        EXPECT_EQ(qGray(pixel) < 200, s.dark) << "grey level " << qGray(pixel);
    }
    // Letters were drawn: the title has ink, and the finger is white in its dot.
    EXPECT_GT(countIn(image, 40, 0, 132, 22, isDark), 20);
    EXPECT_GT(countIn(image, 53, 99, 59, 105, isWhite), 2);
}

std::string runTool(const char* program, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program;
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

class PdfTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(TAVRIN_PDFTOPPM).ends_with("NOTFOUND"))
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        ASSERT_TRUE(m_dir.isValid());
    }

    QString write(const std::string& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("picture.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path;
    }

    // Page `page` rendered by poppler at `dpi`.
    QImage render(const QString& pdf, int page, int dpi)
    {
        const QString prefix = m_dir.filePath(QStringLiteral("page"));
        runTool(TAVRIN_PDFTOPPM, {"-png", "-r", QString::number(dpi), "-f", QString::number(page),
                                  "-l", QString::number(page), "-singlefile", pdf, prefix});
        return QImage(prefix + ".png");
    }

    QTemporaryDir m_dir;
};

TEST(ChordBoxPng, ShowsTheBoxAtItsMeasures)
{
    const std::string png = chordBoxPng(openC());
    const QImage image = QImage::fromData(QByteArray::fromStdString(png), "PNG");
    EXPECT_EQ(image.width(), 2 * ChordBoxPixelWidth);
    expectOpenC(image);
}

// The fretboard's fret positions follow the equal-tempered rule: fret n lies
// 20000 * (1 - 2^(-n/12)) units from the nut; the picture shows one last
// fret space of margin at each end and one string gap above and below.
TEST(BoardPng, CapoBarAndLabelledDotSitOnTheirFrets)
{
    const auto fretPos = [](int n) { return 20000 * (1 - std::pow(2.0, -n / 12.0)); };
    const double edge = fretPos(22) - fretPos(21);
    const int width = 2 * BoardPixelWidth;
    const auto px = [&](double units) {
        return int(std::lround((units + edge) / (15000 + 2 * edge) * width));
    };
    BoardStyle style;
    style.capo = 3;
    style.labels = {"b3", "", "", "", "", ""};
    const Voicing voicing = voicingOf("x x x x x 2");
    const QImage image =
        QImage::fromData(QByteArray::fromStdString(boardPng(&voicing, style, width)), "PNG");
    ASSERT_EQ(image.width(), width);
    const double gap = image.height() / 8.0; // the neck is six gaps, one above and below
    const auto stringY = [&](double string) { return int(std::lround((string + 0.5) * gap)); };

    // The bar, in the last part of fret 3's space, across string 1 to 6.
    const double barX = fretPos(2) + 0.8 * (fretPos(3) - fretPos(2));
    for (const int string : {1, 6})
        EXPECT_LT(qGray(image.pixel(px(barX), stringY(string))), 80) << "string " << string;
    // Fret 2 from the capo is fret 5: a red dot with white letters on string 1.
    const double dotX = (fretPos(4) + fretPos(5)) / 2;
    int red = 0;
    int white = 0;
    for (int y = stringY(1) - 4; y <= stringY(1) + 4; ++y)
        for (int x = px(dotX) - 5; x <= px(dotX) + 5; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80;
            white += c.red() > 220 && c.green() > 220 && c.blue() > 220;
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 3);
}

TEST_F(PdfTest, ChordBoxPageShowsTheBoxAtItsMeasures)
{
    const QString pdf = write(chordBoxPdf(openC()));
    // A box unit is a quarter millimetre: 254 dpi makes it 2.5 pixels.
    const QImage page = render(pdf, 1, 254);
    EXPECT_NEAR(page.width(), BoxWidth * 2.5, 2);
    expectOpenC(page);
}

// The board's page is the window's picture at 96 dpi; the neck fills its middle.
TEST_F(PdfTest, BoardPageIsThePictureOfTheWindow)
{
    const Voicing voicing = voicingOf("x 3 2 0 1 0");
    const QImage page = render(write(boardPdf(&voicing, BoardStyle{})), 1, 96);
    EXPECT_NEAR(page.width(), BoardPixelWidth, 1);
    EXPECT_NEAR(page.height(), BoardPixelHeight, 1);
    // Half-way between strings 2 and 3 (3 of the 8 string gaps down), most of
    // the row is the neck's colour: only frets and markers cross it.
    const int y = BoardPixelHeight * 3 / 8;
    int neck = 0;
    for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        neck += std::abs(c.red() - NeckColor.red) < 30 && c.blue() < 30;
    }
    EXPECT_GT(neck, page.width() * 3 / 4);
    EXPECT_TRUE(isWhite(page.pixel(BoardPixelWidth / 2, 3)));
}

struct SheetCase {
    const char* name;
    Paper paper;
    const char* pageSize;
    int pages;
};

class SheetPdfTest : public PdfTest, public testing::WithParamInterface<SheetCase> {};

// 348 voicings on a handful of pages of the chosen paper; the first box sits
// in the top-left corner, inside the 12 mm margin and below the title.
TEST_P(SheetPdfTest, PagesOfThePaperWithTheBoxesInPlace)
{
    const SheetCase& c = GetParam();
    SheetInput sheet;
    sheet.title = "C maj";
    sheet.paper = c.paper;
    sheet.boxes.assign(348, openC());
    const QString pdf = write(sheetPdf(sheet));
    const std::string info = runTool(TAVRIN_PDFINFO, {pdf});
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find(c.pageSize), std::string::npos) << info;

    const QImage page = render(pdf, c.pages, 100);
    const double pixelsPerMm = 100 / 25.4;
    // Seven boxes fill the width inside the margins; the grid starts 22 mm down.
    const double mmPerUnit = (page.width() / pixelsPerMm - 24) / (7 * BoxWidth);
    const auto px = [&](double mm) { return int(std::lround(mm * pixelsPerMm)); };
    const QRgb nut = page.pixel(px(12 + 86 * mmPerUnit), px(22 + 40 * mmPerUnit));
    EXPECT_TRUE(isDark(nut)) << "grey level " << qGray(nut);
    EXPECT_TRUE(isWhite(page.pixel(px(6), px(6))));
}

INSTANTIATE_TEST_SUITE_P(
    Papers, SheetPdfTest,
    testing::Values(SheetCase{"a4", Paper::A4, "595 x 842 pts (A4)", 6},
                    SheetCase{"letter", Paper::Letter, "612 x 792 pts (letter)", 7}),
    [](const testing::TestParamInfo<SheetCase>& row) { return row.param.name; });

} // namespace
} // namespace tavrin
