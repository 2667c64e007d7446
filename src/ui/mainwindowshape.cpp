// Tools > Name a shape: the board as a shape to edit, with a tool window that
// names it and says why the search lists it or not; and View > Rule funnel.

#include "ui/controlspanel.h"
#include "ui/mainwindow.h"

#include "session/searching.h"
#include "session/shapes.h"
#include "ui/boardclick.h"
#include "ui/boarddescription.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/fretboardview.h"
#include "ui/funnelwindow.h"
#include "ui/menubuilding.h"
#include "ui/shapetool.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace tavrin {

namespace {

// Return or Enter in the watched control clicks `button`.
class EnterClicks : public QObject {
public:
    EnterClicks(QAbstractButton* button, QObject* parent) : QObject(parent), m_button(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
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
    connect(findItem, &QAction::triggered, m_find, &QPushButton::click);
    for (QWidget* list : std::initializer_list<QWidget*>{m_keyList, m_chordList})
        list->installEventFilter(new EnterClicks(m_find, list));
    connect(addMenuItem(tools, "actNameShape", tr("&Name a shape")), &QAction::triggered, this,
            &MainWindow::enterShapeMode);
    addProgressionItem(tools);

    m_shapeTool = new ShapeTool(m_tables, this);
    connect(m_shapeTool, &ShapeTool::shapeTyped, this, &MainWindow::setShape);
    connect(m_shapeTool, &QDialog::finished, this, &MainWindow::leaveShapeMode);
    m_leaveShape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_leaveShape->setEnabled(false);
    connect(m_leaveShape, &QShortcut::activated, this, &MainWindow::leaveShapeMode);
    connect(m_fretboard, &FretboardView::boardClicked, this, &MainWindow::boardClicked);
    // Another voicing chosen in the list becomes the shape to edit.
    connect(m_foundList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (m_shapeMode && current.isValid())
                    setShape(m_foundModel->voicing(current.row()));
            });
    // The verdict follows the settings as well as the shape, once however
    // many controls a change moved (a chord sets twelve boxes).
    auto* verdictLater = new QTimer(m_client);
    verdictLater->setSingleShot(true);
    verdictLater->setInterval(0);
    connect(verdictLater, &QTimer::timeout, this, [this] {
        if (m_shapeMode)
            m_shapeTool->showShape(m_shape, searchSettings(), shownOrder());
    });
    m_controls->onSettingsChange(verdictLater, [verdictLater] { verdictLater->start(); });
    // After the search itself, which is connected first.
    connect(m_find, &QPushButton::clicked, this, &MainWindow::afterFind);
}

// The board starts from the voicing the list shows, or from all strings muted.
void MainWindow::enterShapeMode()
{
    if (!m_shapeMode) {
        const int row = m_foundList->currentIndex().row();
        m_shape =
            row >= 0 && row < m_foundModel->rowCount() ? m_foundModel->voicing(row) : Voicing{};
        m_shapeMode = true;
        m_leaveShape->setEnabled(true);
    }
    setShape(m_shape);
    m_shapeTool->move(shapeToolPlace());
    m_shapeTool->show();
    m_shapeTool->raise();
    m_shapeTool->activateWindow();
}

// Beside the main window where the screen has room, else inside it below
// the board and left of the found list: the frets clicked to edit the shape
// and the list it is chosen from stay in sight.
QPoint MainWindow::shapeToolPlace() const
{
    const QRect screenArea = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    // Before it is first shown the tool's frame is taken to be like ours.
    const QSize decoration = frame.size() - size();
    const QSize tool = m_shapeTool->size() + decoration;
    if (frame.right() + tool.width() <= screenArea.right())
        return {frame.right() + 1, frame.top()};
    if (frame.left() - tool.width() >= screenArea.left())
        return {frame.left() - tool.width(), frame.top()};
    const auto global = [](const QWidget* widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    const QRect board = global(m_fretboard);
    const QRect list = global(m_foundList);
    const QRect client = global(m_client);
    // Right-aligned against the list, so the key and chord lists show too
    // where the tool is narrower than the room.
    const int left = std::max(client.left(), list.left() - tool.width());
    const int top = std::max(board.bottom() + 1, client.bottom() + 1 - tool.height());
    return {left, top};
}

void MainWindow::leaveShapeMode()
{
    if (!m_shapeMode)
        return;
    m_shapeMode = false;
    m_leaveShape->setEnabled(false);
    m_shapeTool->hide();
    const int row = m_foundList->currentIndex().row();
    if (row >= 0 && row < m_foundModel->rowCount()) {
        foundSelected(row);
    } else {
        drawEmptyBoard(m_fretboard->surface(), fitBoard(shapeBoardStyle()), shapeBoardStyle());
        m_fretboard->setDescription({});
    }
}

// A click on the board enters the mode too, and counts as the first edit.
void MainWindow::boardClicked(QPointF board)
{
    const std::optional<BoardSpot> spot =
        spotAt(fitBoard(shapeBoardStyle()), shapeBoardStyle(), static_cast<float>(board.x()),
               static_cast<float>(board.y()));
    if (!m_shapeMode)
        enterShapeMode();
    if (spot)
        setShape(clickSpot(m_shape, *spot));
}

void MainWindow::setShape(const Voicing& shape)
{
    m_shape = shape;
    const SearchSettings settings = searchSettings();
    const ChordSpelling chord = chordOf(settings);
    const BoardStyle style =
        boardStyleOf(&shape, {settings.instrument, chord, m_menuPreferences.dotLabels,
                              m_session.guitar().leftHanded});
    drawVoicing(m_fretboard->surface(), fitBoard(style), shape, style);
    m_fretboard->setDescription(
        QString::fromStdString(describeVoicing(shape, settings.instrument, chord)));
    m_shapeTool->showShape(shape, searchSettings(), shownOrder());
}

// The board as the list draws it: the guitar's capo and hand.
BoardStyle MainWindow::shapeBoardStyle() const
{
    return emptyBoardStyle(m_session.instrument(), m_session.guitar().leftHanded);
}

ShownOrder MainWindow::shownOrder() const
{
    return m_menuPreferences.easiestFirst ? ShownOrder::EasiestFirst : ShownOrder::Search;
}

// Counting tries every combination, so it runs only for the open window.
void MainWindow::showRuleFunnel()
{
    if (!m_funnelWindow)
        m_funnelWindow = new FunnelWindow(this);
    m_funnelWindow->setFunnel(countFunnel(searchSettings(), m_tables.muting));
    m_funnelWindow->show();
    m_funnelWindow->raise();
    m_funnelWindow->activateWindow();
}

void MainWindow::afterFind()
{
    leaveShapeMode();
    if (m_funnelWindow && m_funnelWindow->isVisible())
        m_funnelWindow->setFunnel(countFunnel(searchSettings(), m_tables.muting));
}

} // namespace tavrin
