/*
 * Helpers behind the window's export and print commands: completing a saved file's name from the
 * chosen filter, picking Letter or A4, scaling a paper page onto a printer page, writing a file in
 * one step and printing a sheet's page range. printSheet builds on fitPaper and on the sheet
 * layout's page count.
 */
#include "ui/exportfiles.h"

#include "export/pagesurface.h"
#include "session/filewriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>

namespace tavrin {

namespace {

// A fixed translation context, since these free functions have no class to supply one.
QString tr(const char* text) { return QCoreApplication::translate("tavrin::ExportFiles", text); }

} // namespace

QString withFilterExtension(const QString& fileName, const QString& filter)
{
    // Otherwise, "box" saved under "Chord box (*.png)" becomes "box.png".
    if (formatOfFile(fileName.toStdString()))
        return fileName;
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[A-Za-z]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    // Only the first "*.ext" in the filter is used; a filter with none leaves the name unchanged.
    return match.hasMatch() ? fileName + match.captured(1) : fileName;
}

Paper paperForLocale(const QLocale& locale)
{
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::UnitedStates || territory == QLocale::Canada ? Paper::Letter
                                                                              : Paper::A4;
}

Paper paperForPrinter(const QPageSize& pageSize)
{
    const QPageSize::PageSizeId id = pageSize.id();
    return id == QPageSize::Letter || id == QPageSize::Legal ? Paper::Letter : Paper::A4;
}

QRectF fitPaper(Paper paper, const QRectF& page)
{
    const PaperSize size = paperSize(paper);
    // The smaller scale keeps the paper's shape inside the page: 100 by 200 mm paper on a 1000 by
    // 1500 pixel page scales by min(10, 7.5) = 7.5, giving 750 by 1500.
    const double scale = std::min(page.width() / size.widthMm, page.height() / size.heightMm);
    return {page.topLeft(), QSizeF(size.widthMm * scale, size.heightMm * scale)};
}

QString saveFileAtomically(const QString& fileName, const std::string& bytes)
{
    const std::string path = QFileInfo(fileName).absoluteFilePath().toStdString();
    const std::optional<std::string> failed = writeFileReplacing(path, bytes);
    if (!failed)
        return {};
    // The writer names the file the way a terminal shows it; a message box
    // names it in its own words, followed by the writer's reason.
    const std::string named = "cannot write '" + path + "': ";
    // Strips the writer's own prefix when present; any other message is passed on whole.
    const std::string reason = failed->starts_with(named) ? failed->substr(named.size()) : *failed;
    return tr("Cannot write \"%1\": %2")
        .arg(QString::fromStdString(path), QString::fromStdString(reason));
}

QString printSheet(QPrinter& printer, const SheetInput& input)
{
    const SheetLayout layout = layoutSheet(input);
    // The dialog's page numbers start at 1 and are 0 when no range was set; first becomes a
    // 0-based index. Example: From 2 To 9 on a 5-page sheet prints indices 1 to 4.
    const int first = std::max(printer.fromPage(), 1) - 1;
    const int last =
        printer.toPage() > 0 ? std::min(printer.toPage(), layout.pageCount) : layout.pageCount;
    // The painter's origin becomes the paper's corner, matching the paperRect the pages are fitted
    // to.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return tr("The printer \"%1\" could not be started.").arg(printer.printerName());
    const QRectF page = fitPaper(input.paper, printer.paperRect(QPrinter::DevicePixel));
    // A range starting past the last page prints nothing, but the job is still opened and ended.
    for (int index = first; index < last; ++index) {
        // newPage comes only between pages; calling it before the first would add a blank sheet.
        if (index > first)
            printer.newPage();
        PageSurface surface(painter, QRectF(QPointF(), page.size()), pagePixelWidth(input));
        drawSheetPage(surface, input, layout, index);
    }
    // end reports whether the job finished, so its failure becomes the returned message.
    return painter.end() ? QString() : tr("The printer could not finish the sheet.");
}

} // namespace tavrin
