#pragma once

#include "session/session.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace tavrin {

class FoundExports;
class FoundListModel;
class FoundListView;
class ProgressionWindow;

// File ▸ Open song…, Export ChordPro song… and Edit ▸ Copy as ChordPro: songs
// come in through the progression window and leave as ChordPro text.
class SongItems : public QObject {
    Q_OBJECT

public:
    SongItems(QWidget& window, const Session& session, const Tables& tables, FoundExports& exports,
              FoundListView& list, FoundListModel& model);

    void addFileItems(QMenu* file);
    void addCopyItem(QMenu* edit);
    // Where songs show; the Tools menu makes it after the File menu.
    void setProgressionWindow(ProgressionWindow& window);

private:
    void updateCopyAsChordPro();
    void songChanged();
    void openSong();
    void exportSong();
    void copyAsChordPro();

    QWidget& m_window;
    const Session& m_session;
    const Tables& m_tables;
    FoundExports& m_exports;
    FoundListView& m_list;
    FoundListModel& m_model;
    ProgressionWindow* m_progressionWindow = nullptr;
    QAction* m_exportSongAction = nullptr;   // enabled while a song is open
    QAction* m_copyChordProAction = nullptr; // enabled while lines are selected
};

} // namespace tavrin
