// The Guitar and Sound menus wired to the board and title, and the order and
// dot labels of the View menu.

#include "ui/mainwindow.h"

#include "session/searching.h"
#include "session/sounds.h"
#include "session/titles.h"
#include "tavrin/version.h"
#include "ui/boarddescription.h"
#include "ui/controlspanel.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/fretboardview.h"
#include "ui/guitarmenu.h"
#include "ui/menubuilding.h"
#include "ui/progressionwindow.h"
#include "ui/shapemode.h"
#include "ui/soundmenu.h"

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

void MainWindow::createGuitarMenu()
{
    auto* menu = new GuitarMenu(*menuBar(), *this, m_session, m_remembered, m_tables.tunings);
    connect(menu, &GuitarMenu::guitarChanged, this, &MainWindow::guitarChanged);
    connect(menu, &GuitarMenu::unisonsChanged, this, &MainWindow::react);
    connect(menu, &GuitarMenu::openStringsChanged, this, &MainWindow::settingsChanged);
    connect(menu, &GuitarMenu::handChanged, this, &MainWindow::redrawBoard);
    m_controls->showGuitar(m_session.instrument(), m_session.hasStandardMuting());
    updateTitle();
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
        m_shapeMode->refresh();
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
    m_soundMenu = new SoundMenu(*menuBar(), *this, m_services.sound, m_remembered, *m_foundList,
                                *m_found, [this] { return playable(); });
    connect(m_soundMenu, &SoundMenu::titleNoteChanged, this, &MainWindow::updateTitle);
}

// While a shape is being named, Play plays the shape on the board; else the
// current line as it was found, in the tuning of its search.
std::optional<PlayedVoicing> MainWindow::playable() const
{
    if (m_shapeMode->active())
        return PlayedVoicing{m_shapeMode->shape(), m_session.instrument()};
    const std::optional<ShownVoicing>& shown = m_session.shown();
    if (!shown || !m_foundList->currentIndex().isValid())
        return std::nullopt;
    return PlayedVoicing{shown->voicing, shown->instrument};
}

// The board keeps a voicing with the instrument it was found for; the empty
// board shows the new capo at once.
void MainWindow::guitarChanged(SettingsReaction reaction)
{
    m_controls->showGuitar(m_session.instrument(), m_session.hasStandardMuting());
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
    // The Sound menu comes after the Guitar menu, which shows the title first.
    if (m_soundMenu && !m_soundMenu->titleNote().isEmpty())
        title += QStringLiteral(" \u2014 ") + m_soundMenu->titleNote();
    setWindowTitle(title);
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

} // namespace tavrin
