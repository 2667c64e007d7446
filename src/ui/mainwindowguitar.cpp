// The Guitar menu (tuning, capo, open strings, left-handed), the order and
// dot labels of the View menu, and the Sound menu.

#include "ui/mainwindow.h"

#include "session/searching.h"
#include "session/sounds.h"
#include "session/titles.h"
#include "tavrin/version.h"
#include "ui/boarddescription.h"
#include "ui/captionfit.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/fretboardview.h"
#include "ui/menubuilding.h"
#include "ui/progressionwindow.h"
#include "ui/tuningdialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

namespace tavrin {

namespace {

// How many tunings the Tuning menu lists before More tunings….
constexpr std::size_t TuningMenuLength = 200;

// How long a note about a sound failure stays in the title.
constexpr int TitleNoteMs = 8000;

QByteArray indexedName(const char* base, std::size_t index)
{
    return QByteArray(base) + '_' + QByteArray::number(static_cast<qulonglong>(index));
}

QString stringCountTitle(int strings)
{
    static const std::map<int, const char*> Titles{
        {4, QT_TRANSLATE_NOOP("MainWindow", "&Four strings")},
        {5, QT_TRANSLATE_NOOP("MainWindow", "Fi&ve strings")},
        {GuitarStringCount, QT_TRANSLATE_NOOP("MainWindow", "&Six strings")},
        {7, QT_TRANSLATE_NOOP("MainWindow", "S&even strings")},
        {8, QT_TRANSLATE_NOOP("MainWindow", "E&ight strings")}};
    return QCoreApplication::translate("MainWindow", Titles.at(strings));
}

// A submenu a string count, in the order the counts first come in the
// tunings listed; none when every tuning listed has one count, as a list
// of guitar tunings alone.
std::map<int, QMenu*> addStringCountMenus(QMenu& tuningMenu, const TuningStore& tunings,
                                          std::size_t listed)
{
    std::vector<int> counts;
    for (std::size_t i = 0; i < listed; ++i)
        if (std::find(counts.begin(), counts.end(), tunings.stringCount(i)) == counts.end())
            counts.push_back(tunings.stringCount(i));
    std::map<int, QMenu*> menus;
    if (counts.size() < 2)
        return menus;
    for (const int strings : counts)
        menus[strings] = addNamedMenu(
            tuningMenu, indexedName("menuStrings", static_cast<std::size_t>(strings)).constData(),
            stringCountTitle(strings));
    return menus;
}

} // namespace

void MainWindow::createGuitarMenu()
{
    QMenu* guitar = addNamedMenu(*menuBar(), "menuGuitar", tr("&Guitar"));
    addTuningItems(guitar);
    addCapoItems(guitar);
    addUnisonItem(guitar);
    QAction* open = addMenuItem(guitar, "actOpenAnywhere", tr("&Open strings in every window"));
    open->setCheckable(true);
    open->setChecked(m_menuPreferences.openAnywhere);
    connect(open, &QAction::toggled, this, [this](bool on) {
        m_remembered.set(&MenuPreferences::openAnywhere, on);
        settingsChanged();
    });
    QAction* left = addMenuItem(guitar, "actLeftHanded", tr("&Left-handed"));
    left->setCheckable(true);
    left->setChecked(m_session.guitar().leftHanded);
    connect(left, &QAction::toggled, this, [this](bool on) {
        m_session.chooseHand(on);
        rememberGuitar();
        redrawBoard();
    });
    updateGuitarChoices();
    updateTitle();
}

// The menu holds the first tunings only, so that a tunings file of millions
// of lines still opens the window at once; More tunings… reaches the rest.
void MainWindow::addTuningItems(QMenu* guitar)
{
    QMenu* menu = addNamedMenu(*guitar, "menuTuning", tr("&Tuning"));
    m_tuningItems = new QActionGroup(menu);
    const std::size_t listed = std::min(m_tables.tunings.size(), TuningMenuLength);
    const std::map<int, QMenu*> groups = addStringCountMenus(*menu, m_tables.tunings, listed);
    for (std::size_t i = 0; i < listed; ++i) {
        const QString name = QString::fromUtf8(m_tables.tunings.name(i));
        QMenu* group = groups.empty() ? menu : groups.at(m_tables.tunings.stringCount(i));
        QAction* item = addMenuItem(group, indexedName("actTuning", i).constData(),
                                    QString(name).replace(u'&', QStringLiteral("&&")));
        item->setCheckable(true);
        m_tuningItems->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { chooseTuning(i); });
    }
    if (listed < m_tables.tunings.size()) {
        menu->addSeparator();
        QAction* more = addMenuItem(menu, "actMoreTunings", tr("&More tunings…"));
        // Ticked while the tuning is one the menu does not list.
        more->setCheckable(true);
        m_tuningItems->addAction(more);
        connect(more, &QAction::triggered, this, &MainWindow::showMoreTunings);
    }
    tickTuningItem();
}

void MainWindow::tickTuningItem()
{
    const QList<QAction*> items = m_tuningItems->actions();
    const auto item = static_cast<qsizetype>(std::min(m_session.tuningIndex(), TuningMenuLength));
    if (item < items.size())
        items[item]->setChecked(true);
}

void MainWindow::showMoreTunings()
{
    auto* dialog = new TuningDialog(m_tables.tunings, m_session.tuningIndex(), this);
    connect(dialog, &TuningDialog::tuningChosen, this, &MainWindow::chooseTuning);
    // Cancelled, the tick goes back to the tuning in use.
    connect(dialog, &QDialog::finished, this, &MainWindow::tickTuningItem);
    dialog->open();
}

void MainWindow::addCapoItems(QMenu* guitar)
{
    QMenu* menu = addNamedMenu(*guitar, "menuCapo", tr("&Capo"));
    auto* group = new QActionGroup(menu);
    for (int fret = 0; fret <= MaxCapo; ++fret) {
        const QString text = fret == 0 ? tr("&None") : QString::number(fret);
        QAction* item = addMenuItem(
            menu, indexedName("actCapo", static_cast<std::size_t>(fret)).constData(), text);
        item->setCheckable(true);
        item->setChecked(fret == m_session.instrument().capo);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, fret] { chooseCapo(fret); });
    }
}

// Set from the tuning at every tuning choice; the player may change it.
void MainWindow::addUnisonItem(QMenu* guitar)
{
    m_unisonsAction = addMenuItem(guitar, "actAllowUnisons", tr("Allow &unisons"));
    m_unisonsAction->setCheckable(true);
    m_unisonsAction->setToolTip(tr("With doubling on, two strings may sound one pitch"));
    connect(m_unisonsAction, &QAction::triggered, this, [this](bool on) {
        const SettingsReaction reaction = m_session.chooseUnisons(on, m_menuPreferences.liveResults);
        rememberGuitar();
        react(reaction);
    });
}

// What follows the tuning: the melody-string captions, the unison choice and
// whether the standard muting set can be chosen.
void MainWindow::updateGuitarChoices()
{
    updateStringCaptions();
    m_unisonsAction->setChecked(m_session.allowUnisons());
    updateMutingChoice();
}

// Without a standard set for the string count, Standard is greyed and says
// why, and the search takes any pattern.
void MainWindow::updateMutingChoice()
{
    const bool standard = m_session.hasStandardMuting();
    m_standardMuting->setEnabled(standard);
    const int strings = m_session.instrument().stringCount();
    // The tooltip it had (a shortened caption's) comes back with the set.
    const char* ownTip = "tavrinOwnToolTip";
    if (!standard) {
        if (!m_standardMuting->property(ownTip).isValid())
            m_standardMuting->setProperty(ownTip, m_standardMuting->toolTip());
        m_standardMuting->setToolTip(
            tr("No standard set for %1 strings: there is no %2 beside %3")
                .arg(strings)
                .arg(QString::fromStdString(mutingFileName(strings)),
                     QString::fromUtf8(MutingFileName.data(), std::ssize(MutingFileName))));
    } else if (m_standardMuting->property(ownTip).isValid()) {
        m_standardMuting->setToolTip(m_standardMuting->property(ownTip).toString());
        m_standardMuting->setProperty(ownTip, QVariant());
    }
    // The buttons show what the search takes; the player's choice comes back
    // with a string count that has a set.
    const QSignalBlocker blockStandard(m_standardMuting);
    const QSignalBlocker blockAny(m_anyMuting);
    (standard && m_standardMutingChosen ? m_standardMuting : m_anyMuting)->setChecked(true);
}

void MainWindow::addOrderAndLabelItems(QMenu* view)
{
    QMenu* order = addNamedMenu(*view, "menuOrder", tr("&Order"));
    auto* orders = new QActionGroup(order);
    QAction* searchOrder = addMenuItem(order, "actSearchOrder", tr("&Search order"));
    QAction* easiest = addMenuItem(order, "actEasiestFirst", tr("&Easiest first"));
    for (QAction* item : {searchOrder, easiest}) {
        item->setCheckable(true);
        orders->addAction(item);
    }
    (m_menuPreferences.easiestFirst ? easiest : searchOrder)->setChecked(true);
    connect(easiest, &QAction::toggled, this, [this](bool on) {
        m_remembered.set(&MenuPreferences::easiestFirst, on);
        // A shape being named is found at its line of the list as shown.
        if (m_shapeMode)
            setShape(m_shape);
        settingsChanged();
    });

    QMenu* labels = addNamedMenu(*view, "menuDotLabels", tr("&Dot labels"));
    auto* group = new QActionGroup(labels);
    const std::pair<const char*, QString> items[] = {{"actLabelsNone", tr("&None")},
                                                     {"actLabelsFingers", tr("&Fingers")},
                                                     {"actLabelsNotes", tr("N&otes")},
                                                     {"actLabelsIntervals", tr("&Intervals")}};
    for (int i = 0; i < 4; ++i) {
        const auto kind = static_cast<DotLabels>(i);
        QAction* item = addMenuItem(labels, items[i].first, items[i].second);
        item->setCheckable(true);
        item->setChecked(kind == m_menuPreferences.dotLabels);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, kind] {
            m_remembered.set(&MenuPreferences::dotLabels, kind);
            redrawBoard();
        });
    }
}

void MainWindow::createSoundMenu()
{
    QMenu* sound = addNamedMenu(*menuBar(), "menuSound", tr("&Sound"));
    // Play's tooltip says why it is disabled.
    sound->setToolTipsVisible(true);
    m_playAction = addMenuItem(sound, "actPlay", tr("&Play"), QKeySequence(Qt::Key_Space));
    // Space plays only in the found list; elsewhere it ticks boxes.
    removeAction(m_playAction);
    m_playAction->setShortcutContext(Qt::WidgetShortcut);
    m_foundList->addAction(m_playAction);
    connect(m_playAction, &QAction::triggered, this, &MainWindow::playCurrent);
    connect(m_foundList, &QAbstractItemView::doubleClicked, this, &MainWindow::playCurrent);
    // Whatever plays: a voicing, a path or a song.
    QAction* stop = addMenuItem(sound, "actStop", tr("St&op"));
    stop->setEnabled(false);
    connect(stop, &QAction::triggered, &m_services.sound, &SoundOutput::stop);
    connect(&m_services.sound, &SoundOutput::playingChanged, stop, &QAction::setEnabled);

    QAction* onSelect = addMenuItem(sound, "actPlayOnSelect", tr("Play on &select"));
    onSelect->setCheckable(true);
    onSelect->setChecked(m_menuPreferences.playOnSelect);
    connect(onSelect, &QAction::toggled, this,
            [this](bool on) { m_remembered.set(&MenuPreferences::playOnSelect, on); });

    QMenu* strum = addNamedMenu(*sound, "menuStrum", tr("S&trum"));
    auto* group = new QActionGroup(strum);
    const std::pair<const char*, QString> items[] = {{"actStrumDown", tr("&Down")},
                                                     {"actStrumUp", tr("&Up")},
                                                     {"actStrumArpeggio", tr("&Arpeggio")},
                                                     {"actStrumBlock", tr("&Block")}};
    for (int i = 0; i < 4; ++i) {
        const auto style = static_cast<Strum>(i);
        QAction* item = addMenuItem(strum, items[i].first, items[i].second);
        item->setCheckable(true);
        item->setChecked(style == m_menuPreferences.strum);
        group->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, style] { m_remembered.set(&MenuPreferences::strum, style); });
    }
    SoundOutput& output = m_services.sound;
    connect(&output, &SoundOutput::availabilityChanged, this, &MainWindow::updatePlayAvailability);
    connect(&output, &SoundOutput::failed, this, &MainWindow::reportSoundFailure);
    connect(&output, &SoundOutput::started, this, [this] { m_found->setToolTip({}); });
    updatePlayAvailability();
}

void MainWindow::chooseTuning(std::size_t index)
{
    const SettingsReaction reaction = m_session.chooseTuning(index, m_menuPreferences.liveResults);
    rememberGuitar();
    updateGuitarChoices();
    guitarChanged(reaction);
}

void MainWindow::chooseCapo(int capo)
{
    const SettingsReaction reaction = m_session.chooseCapo(capo, m_menuPreferences.liveResults);
    rememberGuitar();
    guitarChanged(reaction);
}

// The session's guitar is the one the window uses; the preferences table
// keeps it for the next run.
void MainWindow::rememberGuitar()
{
    const RememberedGuitar guitar = rememberedOf(m_session.guitar());
    m_remembered.change([&guitar](MenuPreferences& p) { setRememberedGuitar(p, guitar); });
}

// The board keeps a voicing with the instrument it was found for; the empty
// board shows the new capo at once.
void MainWindow::guitarChanged(SettingsReaction reaction)
{
    updateTitle();
    redrawBoard();
    react(reaction);
    if (m_progressionWindow)
        m_progressionWindow->settingsChanged();
}

void MainWindow::updateTitle()
{
    QString title = tr("Tavrin  v%1").arg(QString::fromLatin1(TavrinVersion));
    const std::string guitar = instrumentTitle(m_session.instrument());
    if (!guitar.empty())
        title += QStringLiteral(" \u2014 ") + QString::fromStdString(guitar);
    if (!m_titleNote.isEmpty())
        title += QStringLiteral(" \u2014 ") + m_titleNote;
    setWindowTitle(title);
}

// The captions name the open strings; the spoken names keep the number, so
// two strings tuned alike stay apart. On a screen too small for the layout
// the name may be shortened; the tooltip then says it whole.
void MainWindow::updateStringCaptions()
{
    for (int string = 1; string <= MelodyStringCount; ++string) {
        QAbstractButton* button = m_stringGroup->button(string);
        const QString name =
            QString::fromStdString(melodyStringCaption(m_session.instrument(), string));
        button->setText(name);
        const QString spoken = tr("Melody string %1 (%2)").arg(string).arg(name);
        button->setAccessibleName(spoken);
        button->setToolTip(spoken);
        elideCaption(*button);
    }
}

void MainWindow::redrawBoard()
{
    if (!m_boardDrawn)
        return;
    if (!m_session.shown()) {
        const BoardStyle style =
            emptyBoardStyle(m_session.boardInstrument(), m_session.guitar().leftHanded);
        drawEmptyBoard(m_fretboard->surface(), fitBoard(style), style);
        m_fretboard->setDescription({});
        return;
    }
    const ShownVoicing& shown = *m_session.shown();
    const BoardStyle style =
        boardStyleOf(&shown.voicing, {shown.instrument, shown.chord, m_menuPreferences.dotLabels,
                                      m_session.guitar().leftHanded});
    drawVoicing(m_fretboard->surface(), fitBoard(style), shown.voicing, style);
    m_fretboard->setDescription(
        QString::fromStdString(describeVoicing(shown.voicing, shown.instrument, shown.chord)));
}

// Another count of strings or frets gives the picture new proportions.
const FretGeometry& MainWindow::fitBoard(const BoardStyle& style)
{
    if (m_board.stringCount != style.stringCount || m_board.neckFrets != style.neckFrets) {
        m_board = boardPictureGeometry(style);
        applyScale(m_fretboard->surface(), m_board);
    }
    return m_board;
}

// Plays the current line as it was found, in the tuning of its search.
// While a shape is being named, Play plays the shape on the board.
void MainWindow::playCurrent()
{
    if (!m_playAction->isEnabled())
        return;
    const std::optional<ShownVoicing>& shown = m_session.shown();
    if (!m_shapeMode && (!shown || !m_foundList->currentIndex().isValid()))
        return;
    const Strum strum = m_menuPreferences.strum;
    std::vector<float> samples = m_shapeMode
                                     ? voicingSound(m_shape, m_session.instrument(), strum)
                                     : voicingSound(shown->voicing, shown->instrument, strum);
    if (!samples.empty())
        m_services.sound.play(std::move(samples), VoicingSampleRate);
}

void MainWindow::updatePlayAvailability()
{
    const SoundOutput& output = m_services.sound;
    // Sound back, a failure reported on the count label is over.
    if (output.available())
        m_found->setToolTip({});
    m_playAction->setEnabled(output.available());
    m_playAction->setToolTip(output.available() ? tr("Play the current voicing")
                                                : output.unavailableReason());
}

// Told once by the output, without a box: the count label's tooltip keeps
// it until a sound plays, and the title shows it for a while.
void MainWindow::reportSoundFailure(const QString& message)
{
    const QString note = tr("Sound failed: %1").arg(message);
    m_found->setToolTip(note);
    m_titleNote = note;
    updateTitle();
    QTimer::singleShot(TitleNoteMs, this, [this] {
        m_titleNote.clear();
        updateTitle();
    });
}

} // namespace tavrin
