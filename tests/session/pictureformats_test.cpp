/*
 * Tests the picture-format helpers. formatOfFile reads a format from a file name's extension in
 * any case. boardFile, chordBoxFile and sheetFile send PNG and PDF to a RasterPictures painter,
 * and they produce SVG text themselves. unavailableFormat reports what a build without a painter
 * cannot write. The stub painter returns the name of the picture it was asked for, so each
 * expectation shows which painter method a format reached.
 */
#include "session/pictureformats.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrin {
namespace {

TEST(FormatOfFile, ReadsTheExtensionInAnyCase)
{
    // Only the part after the last dot of the last path segment counts: box.png.svg is SVG, a
    // directory named pictures.png gives nothing, and a lone leading dot is no extension.
    const struct {
        const char* file;
        std::optional<FileFormat> format;
    } cases[] = {
        {"board.svg", FileFormat::Svg},
        {"out/C major.PNG", FileFormat::Png},
        {"sheet.Pdf", FileFormat::Pdf},
        {"box.png.svg", FileFormat::Svg},
        {"box.jpg", std::nullopt},
        {"box", std::nullopt},
        {"pictures.png/box", std::nullopt},
        {".svg", std::nullopt}, // a hidden file named svg, no extension
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(formatOfFile(c.file), c.format);
    }
}

// Says which picture it was asked for, in place of the bytes.
class NamingPictures : public RasterPictures {
public:
    std::string boardPng(const Voicing*, const BoardStyle&) const override { return "board png"; }
    std::string boardPdf(const Voicing*, const BoardStyle&) const override { return "board pdf"; }
    std::string chordBoxPng(const ChordBoxInput&) const override { return "box png"; }
    std::string chordBoxPdf(const ChordBoxInput&) const override { return "box pdf"; }
    std::string sheetPdf(const SheetInput&) const override { return "sheet pdf"; }
};

TEST(PictureFiles, PngAndPdfGoToThePainterAndSvgIsDrawnHere)
{
    const NamingPictures painter;
    const Voicing voicing{};
    const struct {
        FileFormat format;
        const char* board;
        const char* box;
        const char* sheet;
    } cases[] = {
        {FileFormat::Png, "board png", "box png", "sheet pdf"},
        {FileFormat::Pdf, "board pdf", "box pdf", "sheet pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(boardFile(c.format, &voicing, {}, &painter), c.board);
        EXPECT_EQ(chordBoxFile(c.format, {}, &painter), c.box);
        // A sheet asked for as PNG is expected back as the painter's PDF sheet, the only sheet
        // method the stub overrides.
        EXPECT_EQ(sheetFile(c.format, {}, &painter), c.sheet);
    }
    // SVG never reaches the painter: with the stub and with null alike, each function returns XML
    // text rather than one of the stub's strings.
    for (const RasterPictures* raster : {static_cast<const RasterPictures*>(&painter),
                                         static_cast<const RasterPictures*>(nullptr)}) {
        EXPECT_TRUE(boardFile(FileFormat::Svg, &voicing, {}, raster).starts_with("<?xml"));
        EXPECT_TRUE(chordBoxFile(FileFormat::Svg, {}, raster).starts_with("<?xml"));
        EXPECT_TRUE(sheetFile(FileFormat::Svg, {}, raster).starts_with("<?xml"));
    }
}

TEST(PictureFiles, WithoutAPainterOnlySvgIsWritten)
{
    const NamingPictures painter;
    const struct {
        FileFormat format;
        bool withPainter;
        bool available;
    } cases[] = {
        {FileFormat::Svg, false, true},  {FileFormat::Png, false, false},
        {FileFormat::Pdf, false, false}, {FileFormat::Svg, true, true},
        {FileFormat::Png, true, true},   {FileFormat::Pdf, true, true},
    };
    for (const auto& c : cases) {
        // A distinct trace number per case: twice the format's enumerator, plus one when a painter
        // is given.
        SCOPED_TRACE(static_cast<int>(c.format) * 2 + c.withPainter);
        const std::optional<std::string> message =
            unavailableFormat(c.format, c.withPainter ? &painter : nullptr);
        if (c.available)
            EXPECT_EQ(message, std::nullopt);
        else
            EXPECT_EQ(message, "this build writes SVG only");
    }
    // With no painter, PNG throws std::logic_error instead of returning text, so unavailableFormat
    // is the check a caller makes beforehand.
    EXPECT_THROW(chordBoxFile(FileFormat::Png, {}, nullptr), std::logic_error);
}

} // namespace
} // namespace tavrin
