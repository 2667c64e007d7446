/*
 * Answers the Desktop interface with Qt's modal file and print dialogs and the application
 * clipboard, and hands out one shared instance for the run.
 */
#include "ui/desktop.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

namespace tavrin {

SaveChoice SystemDesktop::askSaveFile(QWidget* parent, const SaveRequest& request)
{
    // Each dialog lives on the stack and runs modally through exec, so it is gone when the
    // function returns; the title doubles as its accessible name.
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setObjectName(request.name);
    dialog.setAccessibleName(request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    dialog.selectFile(request.fileName);
    // Cancelling, or accepting with no file selected, gives an empty SaveChoice, whose empty file
    // name tells the caller nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Only the first selection counts; the chosen filter comes back too, for adding its extension
    // to a bare name.
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

QString SystemDesktop::askOpenFile(QWidget* parent, const OpenRequest& request)
{
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setObjectName(request.name);
    dialog.setAccessibleName(request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool SystemDesktop::askPrint(QWidget* parent, QPrinter& printer)
{
    // The dialog writes the user's settings into `printer` itself; only accept or cancel is
    // returned.
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setAccessibleName(QPrintDialog::tr("Print"));
    return dialog.exec() == QDialog::Accepted;
}

void SystemDesktop::setClipboard(QMimeData* data)
{
    // The clipboard takes ownership of `data`.
    QGuiApplication::clipboard()->setMimeData(data);
}

Desktop& systemDesktop()
{
    static SystemDesktop desktop;
    return desktop;
}

} // namespace tavrin
