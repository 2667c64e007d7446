#pragma once

#include "session/foundvoicing.h"
#include "session/pictureformats.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <string>

class QLocale;
class QPageSize;
class QPrinter;

namespace tavrin {

// The name with the extension of `filter` ("Chord box (*.png)") added when it
// has no extension of a format of ours.
QString withFilterExtension(const QString& fileName, const QString& filter);

// Letter in the United States and Canada, A4 everywhere else.
Paper paperForLocale(const QLocale& locale);
// Letter for a printer loaded with Letter or Legal, else A4.
Paper paperForPrinter(const QPageSize& pageSize);

// Where a page of `paper` goes on a printer page `page` (device pixels): as
// large as fits, at the top left, keeping its shape.
QRectF fitPaper(Paper paper, const QRectF& page);

// Replaces `fileName` with `bytes` in one step, as tavrin-find writes its
// files: the file either holds all of them or is left as it was. Returns the
// reason when it fails, else empty.
QString saveFileAtomically(const QString& fileName, const std::string& bytes);

// Prints the sheet's pages, or those of the range the print dialog set, on
// the printer's paper. Returns the reason when it fails, else empty.
QString printSheet(QPrinter& printer, const SheetInput& input);

} // namespace tavrin
