#include "ui/mainwindow.h"

#include "session/searching.h"
#include "tavrin/version.h"
#include "ui/accessiblenames.h"
#include "ui/controlspanel.h"
#include "ui/controltable.h"
#include "ui/foundexports.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/fretboardview.h"
#include "ui/songitems.h"
#include "ui/soundmenu.h"

#include <QAccessible>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace tavrin {

namespace {

// The texts the program shares with tavrin-find are string literals, so their
// data() is terminated and can go through tr() like any other caption.
QString trText(std::string_view text) { return MainWindow::tr(text.data()); }

} // namespace

MainWindow::MainWindow(Tables tables, WindowServices services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_tables(std::move(tables)), m_services(services), m_remembered(services.preferences),
      m_session(m_tables, rememberedGuitar(m_menuPreferences))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(tr("Tavrin  v%1").arg(QString::fromLatin1(TavrinVersion)));
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/tavrin-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_fretboard = new FretboardView(m_client);
    m_fretboard->setObjectName(QStringLiteral("fretboard"));
    m_fretboard->setFocusPolicy(Qt::NoFocus);
    createParts();
    m_placements = resolveControls(*m_client, windowControls());
    nameForScreenReaders(*m_client);
    createMenus();
    fitLayout();

    m_controls->showChoices(firstChoices(m_tables.chords));
    watchSettings();
    centreOnScreen();
    m_board = boardPictureGeometry(
        emptyBoardStyle(m_session.instrument(), m_session.guitar().leftHanded));
    applyScale(m_fretboard->surface(), m_board);
}

// The controls below the board, and the parts that act on the found list.
void MainWindow::createParts()
{
    m_controls = new ControlsPanel(*m_client, m_tables.chords, m_session.instrument(), this);
    m_keyList = m_controls->keyList();
    m_chordList = m_controls->chordList();
    m_find = m_controls->findButton();
    m_found = m_controls->foundLabel();
    m_foundList = m_controls->foundList();
    m_foundModel = m_controls->foundModel();
    connect(m_foundList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { foundSelected(current.row()); });
    connect(m_find, &QPushButton::clicked, this, &MainWindow::find);
    m_exports = new FoundExports(*this, m_session, m_remembered, m_services.notifier, *m_foundList,
                                 *m_foundModel);
    m_songs = new SongItems(*this, m_session, m_tables, *m_exports, *m_foundList, *m_foundModel);
}

// Any change of what a search reads makes the results on screen stale.
void MainWindow::watchSettings()
{
    m_liveSearch = new QTimer(this);
    m_liveSearch->setSingleShot(true);
    m_liveSearch->setInterval(0);
    connect(m_liveSearch, &QTimer::timeout, this, [this] { search(SearchStart::Live); });
    m_controls->onSettingsChange(this, [this] { settingsChanged(); });
}

Choices MainWindow::choices() const
{
    Choices choices = m_controls->choices();
    choices.settings.openAnywhere = m_menuPreferences.openAnywhere;
    return choices;
}

void MainWindow::showChoices(const Choices& choices) { m_controls->showChoices(choices); }

// The empty board is drawn once, when the window first comes up; leaving the
// window and coming back keeps whatever voicing it shows. This does not wait
// for the window to be activated, which a desktop without a window manager
// never does.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_boardDrawn)
        return;
    m_boardDrawn = true;
    nameMenuBarExtension();
    redrawBoard();
    if (m_menuPreferences.liveResults)
        m_liveSearch->start();
}

ChordSpelling MainWindow::chordOf(const SearchSettings& settings) const
{
    return m_session.chordOf(settings, m_controls->choices().chord);
}

void MainWindow::setDesktop(Desktop& desktop) { m_exports->setDesktop(desktop); }

SearchSettings MainWindow::searchSettings() const
{
    return m_session.withInstrument(choices().settings);
}

// One change often moves several controls (a chord sets twelve boxes), so a
// live search waits until the change is complete.
void MainWindow::settingsChanged()
{
    react(m_session.settingsChanged(m_menuPreferences.liveResults));
}

void MainWindow::react(SettingsReaction reaction)
{
    if (reaction == SettingsReaction::SearchNow)
        m_liveSearch->start();
    else if (reaction == SettingsReaction::ShowStale)
        markStale();
}

void MainWindow::markStale()
{
    m_foundList->setStale(true);
    setStatus(staleText());
}

// The count label is what a screen reader announces after a search.
void MainWindow::setStatus(const QString& text)
{
    m_found->setText(text);
    m_foundList->setAccessibleDescription(text);
    QAccessibleEvent changed(m_found, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

// A live search, run on every change of a setting, neither beeps nor takes
// the keyboard focus from the control the user is changing.
void MainWindow::search(SearchStart start)
{
    const bool byUser = start == SearchStart::ByUser;
    m_foundList->setStale(false);
    m_found->setText(thinkingText());
    m_found->repaint();
    m_foundModel->clear();
    SearchResult result = m_session.search(
        choices(), m_menuPreferences.easiestFirst ? FoundOrder::EasiestFirst : FoundOrder::Search);
    if (result.stoppedAtLimit) {
        setStatus(trText(NarrowSearchText));
        m_found->repaint();
        if (byUser)
            m_services.notifier.beep();
        return;
    }
    const int count = result.foundCount();
    m_foundModel->setResult(std::move(result));
    setStatus(QString::fromStdString(foundText(count)));
    if (count > 0) {
        // Focusing the list may select its first line too.
        m_selectingFirst = true;
        if (byUser)
            m_foundList->setFocus();
        m_foundList->setCurrentIndex(m_foundModel->index(0));
        m_selectingFirst = false;
    }
    if (byUser)
        m_services.notifier.beep();
}

void MainWindow::foundSelected(int row)
{
    if (row < 0)
        return;
    m_session.showFound(m_foundModel->voicing(row));
    redrawBoard();
    if (m_menuPreferences.playOnSelect && !m_selectingFirst)
        m_soundMenu->play();
}

} // namespace tavrin
