#pragma once

#include "session/session.h"

#include <QObject>

#include <cstddef>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace tavrin {

class RememberedChoices;

// Guitar ▸ Tuning, Capo, Allow unisons, Open strings in every window and
// Left-handed. The session's guitar is the one copy the menu changes; the
// remembered choices keep it for the next run.
class GuitarMenu : public QObject {
    Q_OBJECT

public:
    GuitarMenu(QMenuBar& bar, QWidget& window, Session& session, RememberedChoices& remembered,
               const TuningStore& tunings);

signals:
    // The tuning or capo changed (the unison tick follows the tuning).
    void guitarChanged(SettingsReaction reaction);
    void unisonsChanged(SettingsReaction reaction);
    void openStringsChanged();
    void handChanged();

private:
    void addTuningItems(QMenu* guitar);
    void tickTuningItem();
    void showMoreTunings();
    void addCapoItems(QMenu* guitar);
    void addUnisonItem(QMenu* guitar);
    void addOpenAndHandItems(QMenu* guitar);
    void chooseTuning(std::size_t index);
    void chooseCapo(int capo);
    void rememberGuitar();

    QWidget& m_window;
    Session& m_session;
    RememberedChoices& m_remembered;
    const TuningStore& m_tunings;
    QActionGroup* m_tuningItems = nullptr;
    QAction* m_unisonsAction = nullptr;
};

} // namespace tavrin
