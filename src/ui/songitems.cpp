/*
 * Connects the song menu items to the found list, its model, the progression window and the export
 * helpers. addFileItems and addCopyItem create the actions. setProgressionWindow must run before a
 * song is opened or exported, because those slots use m_progressionWindow without checking it.
 * Export's enabled state follows the progression window's songChanged signal; Copy's follows model
 * resets and selection changes. Songs come in by handing a file name to the progression window,
 * and go out as ChordPro text through saveExport or the clipboard.
 */
#include "ui/songitems.h"

#include "session/songs.h"
#include "ui/foundexports.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/menubuilding.h"
#include "ui/progressionwindow.h"

#include <QAction>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>

#include <stdexcept>
#include <string>
#include <vector>

namespace tavrin {

SongItems::SongItems(QWidget& window, const Session& session, const Tables& tables,
                     FoundExports& exports, FoundListView& list, FoundListModel& model)
    : QObject(&window), m_window(window), m_session(session), m_tables(tables), m_exports(exports),
      m_list(list), m_model(model)
{
}

void SongItems::setProgressionWindow(ProgressionWindow& window)
{
    m_progressionWindow = &window;
    // songChanged uses m_exportSongAction, so addFileItems must have created it before the
    // progression window first reports a change.
    connect(&window, &ProgressionWindow::songChanged, this, &SongItems::songChanged);
}

void SongItems::addFileItems(QMenu* file)
{
    QAction* open =
        addMenuItem(m_window, file, "actOpenSong", tr("&Open song…"), QKeySequence::Open);
    connect(open, &QAction::triggered, this, &SongItems::openSong);
    m_exportSongAction = addMenuItem(m_window, file, "actExportSong", tr("Export C&hordPro song…"));
    m_exportSongAction->setEnabled(false);
    connect(m_exportSongAction, &QAction::triggered, this, &SongItems::exportSong);
}

void SongItems::addCopyItem(QMenu* edit)
{
    m_copyChordProAction = addMenuItem(m_window, edit, "actCopyChordPro", tr("Copy as C&hordPro"),
                                       QKeySequence(tr("Ctrl+Shift+C")));
    connect(m_copyChordProAction, &QAction::triggered, this, &SongItems::copyAsChordPro);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &SongItems::updateCopyAsChordPro);
    connect(m_list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SongItems::updateCopyAsChordPro);
    // Sets the starting state, because neither signal fires until the model resets or the
    // selection changes.
    updateCopyAsChordPro();
}

void SongItems::updateCopyAsChordPro()
{
    // A selection with no rows, or rows with nothing selected, both leave Copy disabled.
    m_copyChordProAction->setEnabled(m_model.rowCount() > 0 &&
                                     m_list.selectionModel()->hasSelection());
}

void SongItems::songChanged()
{
    // This slot is connected only in setProgressionWindow, so the window pointer is set whenever
    // it runs.
    m_exportSongAction->setEnabled(m_progressionWindow->song() != nullptr);
}

// The song shows in the progression window, which also says why one could
// not be opened.
void SongItems::openSong()
{
    const QString fileName = m_exports.desktop().askOpenFile(
        &m_window,
        {QStringLiteral("openSongDialog"),
         tr("Open song"),
         m_exports.dialogFolder(),
         {},
         {tr("ChordPro songs (*.cho *.chordpro *.chopro *.crd *.pro)"), tr("All files (*)")}});
    // An empty name leaves the progression window untouched.
    if (fileName.isEmpty())
        return;
    // The window is shown, raised and activated after opening, so its result or error message is
    // in front even if the window was hidden or behind the main one.
    m_progressionWindow->openSong(fileName);
    m_progressionWindow->show();
    m_progressionWindow->raise();
    m_progressionWindow->activateWindow();
}

void SongItems::exportSong()
{
    const OpenedSong* song = m_progressionWindow->song();
    if (!song)
        return;
    // For example, "/songs/Hey.Jude.cho" gives the completeBaseName "Hey.Jude" and the suggested
    // name "Hey.Jude-shapes.cho".
    const QString suggested = QFileInfo(QString::fromStdString(song->fileName)).completeBaseName() +
                              QStringLiteral("-shapes.cho");
    const SaveChoice choice = m_exports.desktop().askSaveFile(
        &m_window,
        {QStringLiteral("exportSongDialog"),
         tr("Export ChordPro song"),
         m_exports.dialogFolder(),
         suggested,
         {tr("ChordPro songs (*.cho *.chordpro *.chopro *.crd *.pro)"), tr("All files (*)")}});
    if (choice.fileName.isEmpty())
        return;
    // Any extension typed is kept: ChordPro has several.
    const QString fileName = QFileInfo(choice.fileName).suffix().isEmpty()
                                 ? choice.fileName + QStringLiteral(".cho")
                                 : choice.fileName;
    // A song the reader would refuse back is a message, and nothing is written.
    m_exports.saveExport(fileName, [song] {
        // This runs inside saveExport, which receives the thrown refusal text instead of file
        // contents.
        SongWithDefines written = songToWrite(song->text, song->found, false);
        if (written.refused)
            throw std::length_error(*written.refused);
        return std::move(written.text);
    });
}

// One define line a selected voicing, named as the chord the list answers.
void SongItems::copyAsChordPro()
{
    std::vector<Voicing> voicings;
    // Each selected row's voicing is read from the model, in the order the exports helper lists
    // the rows.
    for (const int row : m_exports.selectedFoundRows())
        voicings.push_back(m_model.voicing(row));
    // The chord name comes from the last search's title, so every line names the chord that was
    // searched.
    const QString text = QString::fromStdString(defineLinesOf(
        m_session.lastSearch()->title, voicings, m_tables.chords, m_session.foundInstrument()));
    // When no define lines result, the clipboard is left as it was.
    if (text.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setText(text);
    m_exports.desktop().setClipboard(mime);
}

} // namespace tavrin
