/*
 * Turns drawings into the bytes of PNG or PDF files with Qt. PNGs go through pictureToPng, which
 * draws on a PainterSurface and encodes its image. PDFs go through pdfOf, which writes a
 * QPdfWriter into an in-memory buffer and hands each page's PageSurface to a drawing callback. The
 * board, chord box and sheet functions work out a size in pixels or millimetres and pass
 * drawBoard, drawChordBox or drawSheetPage, and QtPictures forwards to them with their default
 * sizes.
 */
#include "export/export.h"

#include "data/textfile.h"
#include "export/pagesurface.h"
#include "export/paintersurface.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <stdexcept>

namespace tavrin {

namespace {

// A chord box 200 units wide makes a 50 mm page.
constexpr double BoxMmPerUnit = 0.25;
constexpr double MmPerInch = 25.4;
constexpr double ScreenDpi = 96;
// PDF device units are 600 dpi, while pictures are laid out in 96-dpi screen pixels.
constexpr int PdfDpi = 600;

std::string bytesOf(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void requireGuiApplication()
{
    // qobject_cast gives null both when no application exists and when it is only a
    // QCoreApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::logic_error("pictures need a running QGuiApplication");
}

// Rounds to the nearest pixel: A4's 210 mm gives 210 / 25.4 * 96 = 793.7, so 794.
int screenPixels(double mm) { return static_cast<int>(std::lround(mm / MmPerInch * ScreenDpi)); }

// A PDF of `pages` pages of `pageSize`, each drawn by `drawPage` on a surface
// covering the whole page.
std::string pdfOf(const QPageSize& pageSize, const std::string& title, int pages,
                  const std::function<void(DrawingSurface&, int)>& drawPage)
{
    requireGuiApplication();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // No margins, so the page rectangle below covers the whole sheet.
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(PdfDpi);
        writer.setTitle(QString::fromStdString(asUtf8(title)));
        writer.setCreator(QStringLiteral("Tavrin"));
        QPainter painter(&writer);
        const QRectF page(0, 0, writer.width(), writer.height());
        // The page's width in 96-dpi pixels, given to each PageSurface together with the 600-dpi
        // page rectangle.
        const int pixelWidth = screenPixels(pageSize.size(QPageSize::Millimeter).width());
        for (int index = 0; index < pages; ++index) {
            // The writer begins with one page, so a new one is added only before the second and
            // later pages.
            if (index > 0)
                writer.newPage();
            PageSurface surface(painter, page, pixelWidth);
            drawPage(surface, index);
        }
    }
    return bytesOf(bytes);
}

void drawBoard(DrawingSurface& surface, const Voicing* voicing, const BoardStyle& style)
{
    const FretGeometry geometry = boardPictureGeometry(style);
    applyScale(surface, geometry);
    if (voicing)
        drawVoicing(surface, geometry, *voicing, style);
    else
        drawEmptyBoard(surface, geometry, style);
}

} // namespace

std::string pictureToPng(int pixelWidth, int pixelHeight,
                         const std::function<void(DrawingSurface&)>& draw, double lineScale)
{
    requireGuiApplication();
    PainterSurface surface;
    // One device pixel per pixel, so the image is exactly pixelWidth by pixelHeight.
    surface.resize(QSize(pixelWidth, pixelHeight), 1.0);
    surface.setLineScale(lineScale);
    draw(surface);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode throws rather than returning empty bytes.
    if (!surface.image().save(&buffer, "PNG"))
        throw std::runtime_error("the PNG could not be encoded");
    return bytesOf(bytes);
}

std::string boardPng(const Voicing* voicing, const BoardStyle& style, int pixelWidth)
{
    // Keeps the board's BoardPixelWidth to BoardPixelHeight shape: 1506 pixels wide gives 226 high
    // and a line scale of 2.
    const int pixelHeight = static_cast<int>(
        std::lround(static_cast<double>(pixelWidth) * BoardPixelHeight / BoardPixelWidth));
    const auto draw = [&](DrawingSurface& surface) { drawBoard(surface, voicing, style); };
    return pictureToPng(pixelWidth, pixelHeight, draw,
                        static_cast<double>(pixelWidth) / BoardPixelWidth);
}

std::string boardPdf(const Voicing* voicing, const BoardStyle& style)
{
    // 753 x 113 pixels at 96 dpi come to about 199.2 x 29.9 mm; ExactMatch keeps that size instead
    // of a nearby standard one.
    const QPageSize size(
        QSizeF(BoardPixelWidth * MmPerInch / ScreenDpi, BoardPixelHeight * MmPerInch / ScreenDpi),
        QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return pdfOf(size, std::string(), 1,
                 [&](DrawingSurface& surface, int) { drawBoard(surface, voicing, style); });
}

std::string chordBoxPng(const ChordBoxInput& input)
{
    return chordBoxPng(input, 2 * chordBoxPixelWidth(input));
}

std::string chordBoxPng(const ChordBoxInput& input, int pixelWidth)
{
    const ChordBoxLayout layout = layoutChordBox(input);
    // The height follows the layout's proportions, and line widths grow by how much wider the PNG
    // is than the box's own pixel width.
    const int pixelHeight = static_cast<int>(
        std::lround(static_cast<double>(pixelWidth) * layout.height() / layout.width()));
    return pictureToPng(
        pixelWidth, pixelHeight, [&](DrawingSurface& surface) { drawChordBox(surface, input); },
        static_cast<double>(pixelWidth) / chordBoxPixelWidth(input));
}

std::string chordBoxPdf(const ChordBoxInput& input)
{
    const ChordBoxLayout layout = layoutChordBox(input);
    const QPageSize size(QSizeF(layout.width() * BoxMmPerUnit, layout.height() * BoxMmPerUnit),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return pdfOf(size, input.title, 1,
                 [&](DrawingSurface& surface, int) { drawChordBox(surface, input); });
}

std::string sheetPdf(const SheetInput& input)
{
    const SheetLayout layout = layoutSheet(input);
    // Any paper other than Letter is printed on A4.
    const QPageSize size(input.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
    // One PDF page per layout.pageCount, each drawn with its page index.
    return pdfOf(size, input.title, layout.pageCount, [&](DrawingSurface& surface, int page) {
        drawSheetPage(surface, input, layout, page);
    });
}

// These forwarders use the default board width and the twice-size chord box.
std::string QtPictures::boardPng(const Voicing* voicing, const BoardStyle& style) const
{
    return tavrin::boardPng(voicing, style);
}

std::string QtPictures::boardPdf(const Voicing* voicing, const BoardStyle& style) const
{
    return tavrin::boardPdf(voicing, style);
}

std::string QtPictures::chordBoxPng(const ChordBoxInput& input) const
{
    return tavrin::chordBoxPng(input);
}

std::string QtPictures::chordBoxPdf(const ChordBoxInput& input) const
{
    return tavrin::chordBoxPdf(input);
}

std::string QtPictures::sheetPdf(const SheetInput& input) const { return tavrin::sheetPdf(input); }

} // namespace tavrin
