// The Tools menu (Find!, Name a shape, Progression…) and View > Rule funnel.

#include "ui/mainwindow.h"

#include "session/searching.h"
#include "ui/controlspanel.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/fretboardview.h"
#include "ui/funnelwindow.h"
#include "ui/menubuilding.h"
#include "ui/shapemode.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace tavrin {

namespace {

// Return or Enter in the watched control clicks `button`.
class EnterClicks : public QObject {
public:
    // The filter is parented to the watched list, so it is deleted with it; the button is not
    // owned.
    EnterClicks(QAbstractButton* button, QObject* parent) : QObject(parent), m_button(button) {}

    // Only a plain Return or Enter is taken. The keypad's Enter carries KeypadModifier, which is
    // masked out, while Shift+Return or Ctrl+Return returns false and goes on to the list and the
    // window's shortcuts.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Clicking, rather than searching directly, runs every slot on clicked, afterFind among
        // them.
        m_button->click();
        return true;
    }

private:
    QAbstractButton* m_button;
};

} // namespace

void MainWindow::createToolsMenu()
{
    QMenu* tools = addNamedMenu(*menuBar(), "menuTools", tr("&Tools"));
    // Find! from anywhere in the window, and Enter in the key or chord list.
    QAction* findItem =
        addMenuItem(tools, "actFind", tr("F&ind!"), QKeySequence(tr("Ctrl+Return")));
    // The menu item and Ctrl+Return also go through click(), so they take the same path as the
    // button.
    connect(findItem, &QAction::triggered, m_find, &QPushButton::click);
    for (QWidget* list : std::initializer_list<QWidget*>{m_keyList, m_chordList})
        list->installEventFilter(new EnterClicks(m_find, list));
    QAction* nameShape = addMenuItem(tools, "actNameShape", tr("&Name a shape"));
    addProgressionItem(tools);

    // Lambdas over this window, read by shape mode whenever it needs the current settings, chord,
    // board or a found row.
    ShapeModeSources sources;
    sources.settings = [this] { return searchSettings(); };
    sources.chordOf = [this](const SearchSettings& settings) { return chordOf(settings); };
    sources.fitBoard = [this](const BoardStyle& style) -> const FretGeometry& {
        return fitBoard(style);
    };
    sources.showFound = [this](int row) { foundSelected(row); };
    m_shapeMode = new ShapeMode(*this, m_tables, m_session, m_remembered, *m_fretboard,
                                *m_foundList, *m_foundModel, std::move(sources));
    m_controls->onSettingsChange(m_shapeMode, [this] { m_shapeMode->settingsChanged(); });
    connect(nameShape, &QAction::triggered, m_shapeMode, &ShapeMode::enter);
    // After the search itself, which is connected first.
    connect(m_find, &QPushButton::clicked, this, &MainWindow::afterFind);
}

// Counting tries every combination, so it runs only for the open window.
void MainWindow::showRuleFunnel()
{
    // Created on first use and kept; each later call recounts with the settings now on screen.
    if (!m_funnelWindow)
        m_funnelWindow = new FunnelWindow(this);
    m_funnelWindow->setFunnel(countFunnel(searchSettings(), m_tables.muting));
    m_funnelWindow->show();
    m_funnelWindow->raise();
    m_funnelWindow->activateWindow();
}

// Each Find! leaves shape mode. The funnel is recounted only while its window is visible, so a
// closed or never-opened funnel costs nothing.
void MainWindow::afterFind()
{
    m_shapeMode->leave();
    if (m_funnelWindow && m_funnelWindow->isVisible())
        m_funnelWindow->setFunnel(countFunnel(searchSettings(), m_tables.muting));
}

} // namespace tavrin
