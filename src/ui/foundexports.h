#pragma once

#include "session/drawing.h"
#include "session/foundvoicing.h"
#include "session/session.h"
#include "ui/desktop.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace tavrin {

class FoundListModel;
class FoundListView;
class Notifier;
class RememberedChoices;

// File ▸ Export diagram…, Export chord sheet…, Print… and Edit ▸ Copy: the
// found voicings as pictures leaving the window through its Desktop; and the
// file dialogs' folder and atomic save the window's other exports share.
class FoundExports : public QObject {
    Q_OBJECT

public:
    FoundExports(QWidget& window, const Session& session, RememberedChoices& remembered,
                 Notifier& notifier, FoundListView& list, FoundListModel& model);

    void addFileItems(QMenu* file);
    void addCopyItem(QMenu* edit);
    void setDesktop(Desktop& desktop) { m_desktop = &desktop; }
    Desktop& desktop() const { return *m_desktop; }

    // Where the last export went, unless that folder can no longer take a file.
    QString dialogFolder() const;
    // Writes the bytes whole or says why not; only a file written whole
    // makes its folder the one the next dialog opens in.
    void saveExport(const QString& fileName, const std::function<std::string()>& bytes);
    // The found list's selected lines, in order.
    std::vector<int> selectedFoundRows() const;

private:
    void foundListReset();
    std::vector<int> sheetRows() const;
    const std::string& foundTitle() const { return m_session.lastSearch()->title; }
    VoicingView exportView() const;
    ChordBoxInput chordBoxFor(int row) const;
    SheetInput sheetFor(const std::vector<int>& rows, Paper paper) const;
    SaveChoice askExportFile(SaveRequest request);
    void exportDiagram();
    void exportSheet();
    void print();
    void copyVoicings();

    QWidget& m_window;
    const Session& m_session;
    RememberedChoices& m_remembered;
    Notifier& m_notifier;
    FoundListView& m_list;
    FoundListModel& m_model;
    Desktop* m_desktop = &systemDesktop();
    QList<QAction*> m_items; // disabled while nothing is found
};

} // namespace tavrin
