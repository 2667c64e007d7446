// File > Open song…, Export ChordPro song… and Edit > Copy as ChordPro: songs
// come in through the progression window and leave as ChordPro text.

#include "ui/mainwindow.h"

#include "session/songs.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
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

void MainWindow::addSongItems(QMenu* file)
{
    QAction* open = addMenuItem(file, "actOpenSong", tr("&Open song…"), QKeySequence::Open);
    connect(open, &QAction::triggered, this, &MainWindow::openSong);
    m_exportSongAction = addMenuItem(file, "actExportSong", tr("Export C&hordPro song…"));
    m_exportSongAction->setEnabled(false);
    connect(m_exportSongAction, &QAction::triggered, this, &MainWindow::exportSong);
}

void MainWindow::addCopyAsChordProItem(QMenu* edit)
{
    m_copyChordProAction = addMenuItem(edit, "actCopyChordPro", tr("Copy as C&hordPro"),
                                       QKeySequence(tr("Ctrl+Shift+C")));
    connect(m_copyChordProAction, &QAction::triggered, this, &MainWindow::copyAsChordPro);
    connect(m_foundList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::updateCopyAsChordPro);
    updateCopyAsChordPro();
}

void MainWindow::updateCopyAsChordPro()
{
    m_copyChordProAction->setEnabled(m_foundModel->rowCount() > 0 &&
                                     m_foundList->selectionModel()->hasSelection());
}

void MainWindow::songChanged()
{
    m_exportSongAction->setEnabled(m_progressionWindow->song() != nullptr);
}

// The song shows in the progression window, which also says why one could
// not be opened.
void MainWindow::openSong()
{
    const QString fileName = m_desktop->askOpenFile(
        this,
        {QStringLiteral("openSongDialog"),
         tr("Open song"),
         dialogFolder(),
         {},
         {tr("ChordPro songs (*.cho *.chordpro *.chopro *.crd *.pro)"), tr("All files (*)")}});
    if (fileName.isEmpty())
        return;
    m_progressionWindow->openSong(fileName);
    m_progressionWindow->show();
    m_progressionWindow->raise();
    m_progressionWindow->activateWindow();
}

void MainWindow::exportSong()
{
    const OpenedSong* song = m_progressionWindow->song();
    if (!song)
        return;
    const QString suggested = QFileInfo(QString::fromStdString(song->fileName)).completeBaseName() +
                              QStringLiteral("-shapes.cho");
    const SaveChoice choice = m_desktop->askSaveFile(
        this,
        {QStringLiteral("exportSongDialog"),
         tr("Export ChordPro song"),
         dialogFolder(),
         suggested,
         {tr("ChordPro songs (*.cho *.chordpro *.chopro *.crd *.pro)"), tr("All files (*)")}});
    if (choice.fileName.isEmpty())
        return;
    // Any extension typed is kept: ChordPro has several.
    const QString fileName = QFileInfo(choice.fileName).suffix().isEmpty()
                                 ? choice.fileName + QStringLiteral(".cho")
                                 : choice.fileName;
    // A song the reader would refuse back is a message, and nothing is written.
    saveExport(fileName, [song] {
        SongWithDefines written = songToWrite(song->text, song->found, false);
        if (written.refused)
            throw std::length_error(*written.refused);
        return std::move(written.text);
    });
}

// One define line a selected voicing, named as the chord the list answers.
void MainWindow::copyAsChordPro()
{
    std::vector<Voicing> voicings;
    for (const int row : selectedFoundRows())
        voicings.push_back(m_foundModel->voicing(row));
    const QString text = QString::fromStdString(
        defineLinesOf(foundTitle(), voicings, m_tables.chords, m_session.foundInstrument()));
    if (text.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setText(text);
    m_desktop->setClipboard(mime);
}

} // namespace tavrin
