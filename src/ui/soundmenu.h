#pragma once

#include "session/session.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace tavrin {

class FoundListView;
class RememberedChoices;
class SoundOutput;

// What Play plays now: a voicing and the guitar it sounds on, or nothing.
struct PlayedVoicing {
    Voicing voicing;
    Instrument instrument;
};
using PlayableVoicing = std::function<std::optional<PlayedVoicing>()>;

// Sound ▸ Play, Stop, Play on select and Strum. Play works in the found list
// (Space, a double click); a sound failure is told on the count label and,
// for a while, in the window's title.
class SoundMenu : public QObject {
    Q_OBJECT

public:
    SoundMenu(QMenuBar& bar, QWidget& window, SoundOutput& output, RememberedChoices& remembered,
              FoundListView& foundList, QLabel& foundLabel, PlayableVoicing playable);

    void play();
    // The note the title shows after a failure; empty once it has gone.
    const QString& titleNote() const { return m_titleNote; }

signals:
    void titleNoteChanged();

private:
    void addStrumItems(QMenu* sound);
    void updatePlayAvailability();
    void reportFailure(const QString& message);

    QWidget& m_window;
    SoundOutput& m_output;
    RememberedChoices& m_remembered;
    QLabel& m_foundLabel;
    PlayableVoicing m_playable;
    QAction* m_playAction = nullptr;
    QString m_titleNote;
};

} // namespace tavrin
