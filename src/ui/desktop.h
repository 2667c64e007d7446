#pragma once

#include <QString>
#include <QStringList>

class QMimeData;
class QPrinter;
class QWidget;

namespace tavrin {

// What a save dialog asks.
struct SaveRequest {
    QString name;     // the dialog's object name, e.g. "exportDiagramDialog"
    QString title;    // its caption and accessible name
    QString folder;   // where it opens
    QString fileName; // the name it suggests
    QStringList filters;
};

// What the user answered: an empty file name when they cancelled.
struct SaveChoice {
    QString fileName;
    QString filter; // one of the request's filters
};

// What an open dialog asks: a save request's name, title, folder and filters
// (its file name unused).
using OpenRequest = SaveRequest;

// Where the window's pictures leave it and songs come in: the save and open
// dialogs, the print dialog and printer, the clipboard. The window receives one, so tests answer
// the dialogs themselves instead of blocking on a modal one.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual SaveChoice askSaveFile(QWidget* parent, const SaveRequest& request) = 0;
    // The existing file the user chose, or empty when they cancelled.
    virtual QString askOpenFile(QWidget* parent, const OpenRequest& request) = 0;
    // Lets the user choose and set up `printer`; false when they cancelled.
    virtual bool askPrint(QWidget* parent, QPrinter& printer) = 0;
    // Takes ownership of `data`.
    virtual void setClipboard(QMimeData* data) = 0;
};

// The real thing: Qt's file and print dialogs and the system clipboard.
class SystemDesktop : public Desktop {
public:
    SaveChoice askSaveFile(QWidget* parent, const SaveRequest& request) override;
    QString askOpenFile(QWidget* parent, const OpenRequest& request) override;
    bool askPrint(QWidget* parent, QPrinter& printer) override;
    void setClipboard(QMimeData* data) override;
};

// One for the whole run; it holds nothing.
Desktop& systemDesktop();

} // namespace tavrin
