/*
 * Builds the Sound menu and keeps Play's enabled state and tooltip in step with the SoundOutput.
 * Play asks the PlayableVoicing callback what to sound, renders it with the remembered strum and
 * hands the samples to the output. The Play on select and Strum choices are written to
 * RememberedChoices as they change; play reads the strum again each time it runs. A failure sets
 * the count label's tooltip and a title note. A sound that starts, or sound coming back, clears
 * the tooltip, and a timer clears the note.
 */
#include "ui/soundmenu.h"

#include "session/foundvoicing.h"
#include "session/sounds.h"
#include "ui/foundlistview.h"
#include "ui/menubuilding.h"
#include "ui/preferences.h"
#include "ui/soundoutput.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace tavrin {

namespace {

// How long a note about a sound failure stays in the title.
constexpr int TitleNoteMs = 8000;

} // namespace

SoundMenu::SoundMenu(QMenuBar& bar, QWidget& window, SoundOutput& output,
                     RememberedChoices& remembered, FoundListView& foundList, QLabel& foundLabel,
                     PlayableVoicing playable)
    : QObject(&window), m_window(window), m_output(output), m_remembered(remembered),
      m_foundLabel(foundLabel), m_playable(std::move(playable))
{
    QMenu* sound = addNamedMenu(bar, "menuSound", tr("&Sound"));
    // Play's tooltip says why it is disabled.
    sound->setToolTipsVisible(true);
    m_playAction = addMenuItem(window, sound, "actPlay", tr("&Play"), QKeySequence(Qt::Key_Space));
    // Space plays only in the found list; elsewhere it ticks boxes.
    window.removeAction(m_playAction);
    m_playAction->setShortcutContext(Qt::WidgetShortcut);
    foundList.addAction(m_playAction);
    connect(m_playAction, &QAction::triggered, this, &SoundMenu::play);
    // A double click bypasses the action's enabled state; play() checks it itself.
    connect(&foundList, &QAbstractItemView::doubleClicked, this, &SoundMenu::play);
    // Whatever plays: a voicing, a path or a song.
    QAction* stop = addMenuItem(window, sound, "actStop", tr("St&op"));
    stop->setEnabled(false);
    connect(stop, &QAction::triggered, &output, &SoundOutput::stop);
    // Stop starts disabled because nothing plays yet; afterwards it follows the output's playing
    // state.
    connect(&output, &SoundOutput::playingChanged, stop, &QAction::setEnabled);

    QAction* onSelect = addMenuItem(window, sound, "actPlayOnSelect", tr("Play on &select"));
    onSelect->setCheckable(true);
    onSelect->setChecked(remembered.choices().playOnSelect);
    connect(onSelect, &QAction::toggled, this,
            [this](bool on) { m_remembered.set(&MenuPreferences::playOnSelect, on); });
    addStrumItems(sound);

    connect(&output, &SoundOutput::availabilityChanged, this, &SoundMenu::updatePlayAvailability);
    connect(&output, &SoundOutput::failed, this, &SoundMenu::reportFailure);
    connect(&output, &SoundOutput::started, this, [this] { m_foundLabel.setToolTip({}); });
    updatePlayAvailability();
}

void SoundMenu::addStrumItems(QMenu* sound)
{
    QMenu* strum = addNamedMenu(*sound, "menuStrum", tr("S&trum"));
    // An exclusive action group, so exactly one strum stays checked.
    auto* group = new QActionGroup(strum);
    const std::pair<const char*, QString> items[] = {{"actStrumDown", tr("&Down")},
                                                     {"actStrumUp", tr("&Up")},
                                                     {"actStrumArpeggio", tr("&Arpeggio")},
                                                     {"actStrumBlock", tr("&Block")}};
    // The index is cast to Strum, so the array order must match the enum. For example, i = 2 gives
    // Strum value 2, labelled Arpeggio.
    for (int i = 0; i < 4; ++i) {
        const auto style = static_cast<Strum>(i);
        QAction* item = addMenuItem(m_window, strum, items[i].first, items[i].second);
        item->setCheckable(true);
        item->setChecked(style == m_remembered.choices().strum);
        group->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, style] { m_remembered.set(&MenuPreferences::strum, style); });
    }
}

void SoundMenu::play()
{
    // Needed for the double-click path, which ignores a disabled action.
    if (!m_playAction->isEnabled())
        return;
    const std::optional<PlayedVoicing> played = m_playable();
    if (!played)
        return;
    // The strum is read at play time, so a change applies to the next sound.
    std::vector<float> samples =
        voicingSound(played->voicing, played->instrument, m_remembered.choices().strum);
    // An empty render is not sent to the output.
    if (!samples.empty())
        m_output.play(std::move(samples), VoicingSampleRate);
}

void SoundMenu::updatePlayAvailability()
{
    // Sound back, a failure reported on the count label is over.
    if (m_output.available())
        m_foundLabel.setToolTip({});
    m_playAction->setEnabled(m_output.available());
    m_playAction->setToolTip(m_output.available() ? tr("Play the current voicing")
                                                  : m_output.unavailableReason());
}

// Told once by the output, without a box: the count label's tooltip keeps
// it until a sound plays, and the title shows it for a while.
void SoundMenu::reportFailure(const QString& message)
{
    const QString note = tr("Sound failed: %1").arg(message);
    m_foundLabel.setToolTip(note);
    m_titleNote = note;
    emit titleNoteChanged();
    // After 8000 ms the note is cleared and the signal fires again, so the title drops it.
    QTimer::singleShot(TitleNoteMs, this, [this] {
        m_titleNote.clear();
        emit titleNoteChanged();
    });
}

} // namespace tavrin
