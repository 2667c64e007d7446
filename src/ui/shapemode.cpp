/*
 * Runs shape naming. While m_active is set, board clicks, list choices and text typed in the tool
 * all go through setShape. setShape stores m_shape, draws it on the board with its description,
 * and hands it to the ShapeTool for names and a verdict. enter takes the list's current voicing
 * (or a default Voicing), turns on the Escape shortcut, then places and shows the tool. leave
 * hides the tool and puts back the list's current line or an empty board. Settings changes reach
 * the tool through a zero-interval single-shot timer, so a burst of control changes yields a
 * single verdict.
 */
#include "ui/shapemode.h"

#include "session/searching.h"
#include "session/shapes.h"
#include "ui/boardclick.h"
#include "ui/boarddescription.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/fretboardview.h"
#include "ui/preferences.h"
#include "ui/shapetool.h"

#include <QItemSelectionModel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace tavrin {

ShapeMode::ShapeMode(QWidget& window, const Tables& tables, const Session& session,
                     const RememberedChoices& remembered, FretboardView& board, FoundListView& list,
                     FoundListModel& model, ShapeModeSources sources)
    : QObject(&window), m_window(window), m_session(session), m_remembered(remembered),
      m_board(board), m_list(list), m_model(model), m_sources(std::move(sources))
{
    m_tool = new ShapeTool(tables, &window);
    connect(m_tool, &ShapeTool::shapeTyped, this, &ShapeMode::setShape);
    // Closing the tool leaves the mode; leave returns at once if the mode is already inactive, so
    // repeated signals do nothing.
    connect(m_tool, &QDialog::finished, this, &ShapeMode::leave);
    m_leave = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // Escape is only taken while the mode is active, so the main window keeps the key otherwise.
    m_leave->setEnabled(false);
    connect(m_leave, &QShortcut::activated, this, &ShapeMode::leave);
    connect(&board, &FretboardView::boardClicked, this, &ShapeMode::boardClicked);
    // Another voicing chosen in the list becomes the shape to edit.
    connect(list.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (m_active && current.isValid())
                    setShape(m_model.voicing(current.row()));
            });
    m_verdictLater = new QTimer(this);
    m_verdictLater->setSingleShot(true);
    // Interval 0 fires when control returns to the event loop. Restarting a pending timer does not
    // queue another shot, so twelve box changes give one showShape.
    m_verdictLater->setInterval(0);
    connect(m_verdictLater, &QTimer::timeout, this, [this] {
        // The mode may have been left before the timer fires.
        if (m_active)
            m_tool->showShape(m_shape, m_sources.settings(), shownOrder());
    });
}

void ShapeMode::settingsChanged() { m_verdictLater->start(); }

void ShapeMode::refresh()
{
    if (m_active)
        setShape(m_shape);
}

void ShapeMode::enter()
{
    if (!m_active) {
        const int row = m_list.currentIndex().row();
        // No current line (row -1) or a row past the model's end starts from a default Voicing.
        m_shape = row >= 0 && row < m_model.rowCount() ? m_model.voicing(row) : Voicing{};
        m_active = true;
        m_leave->setEnabled(true);
    }
    // Runs on re-entry too, so the board and tool show the current shape again.
    setShape(m_shape);
    m_tool->move(toolPlace());
    m_tool->show();
    m_tool->raise();
    m_tool->activateWindow();
}

// Beside the main window where the screen has room, else inside it below
// the board and left of the found list: the frets clicked to edit the shape
// and the list it is chosen from stay in sight.
QPoint ShapeMode::toolPlace() const
{
    const QRect screenArea = m_window.screen()->availableGeometry();
    const QRect frame = m_window.frameGeometry();
    // Before it is first shown the tool's frame is taken to be like ours.
    const QSize decoration = frame.size() - m_window.size();
    const QSize tool = m_tool->size() + decoration;
    // For example, frame right 1200, tool width 500 and screen right 1919: 1700 ≤ 1919, so the
    // tool opens at x 1201.
    if (frame.right() + tool.width() <= screenArea.right())
        return {frame.right() + 1, frame.top()};
    if (frame.left() - tool.width() >= screenArea.left())
        return {frame.left() - tool.width(), frame.top()};
    const auto global = [](const QWidget* widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    const QRect board = global(&m_board);
    const QRect list = global(&m_list);
    const QRect client = global(m_board.parentWidget());
    // Right-aligned against the list, so the key and chord lists show too
    // where the tool is narrower than the room.
    const int left = std::max(client.left(), list.left() - tool.width());
    // The tool is pushed up from the client's bottom to fit, but never above the board's bottom
    // edge; if both cannot hold, the board edge wins.
    const int top = std::max(board.bottom() + 1, client.bottom() + 1 - tool.height());
    return {left, top};
}

void ShapeMode::leave()
{
    if (!m_active)
        return;
    m_active = false;
    m_leave->setEnabled(false);
    m_tool->hide();
    const int row = m_list.currentIndex().row();
    // Row -1 or a row past the model's end means no line is current.
    if (row >= 0 && row < m_model.rowCount()) {
        m_sources.showFound(row);
    } else {
        drawEmptyBoard(m_board.surface(), m_sources.fitBoard(boardStyle()), boardStyle());
        m_board.setDescription({});
    }
}

void ShapeMode::boardClicked(QPointF board)
{
    // The click is mapped with the plain board style's geometry, before enter can redraw the
    // board.
    const std::optional<BoardSpot> spot =
        spotAt(m_sources.fitBoard(boardStyle()), boardStyle(), static_cast<float>(board.x()),
               static_cast<float>(board.y()));
    if (!m_active)
        enter();
    // A click on no spot still enters the mode but leaves the shape as it was.
    if (spot)
        setShape(clickSpot(m_shape, *spot));
}

void ShapeMode::setShape(const Voicing& shape)
{
    m_shape = shape;
    const SearchSettings settings = m_sources.settings();
    // The chord spelled from the settings labels the dots and the description.
    const ChordSpelling chord = m_sources.chordOf(settings);
    const BoardStyle style =
        boardStyleOf(&shape, {settings.instrument, chord, m_remembered.choices().dotLabels,
                              m_session.guitar().leftHanded});
    drawVoicing(m_board.surface(), m_sources.fitBoard(style), shape, style);
    m_board.setDescription(
        QString::fromStdString(describeVoicing(shape, settings.instrument, chord)));
    m_tool->showShape(shape, m_sources.settings(), shownOrder());
}

// The board as the list draws it: the guitar's capo and hand.
BoardStyle ShapeMode::boardStyle() const
{
    return emptyBoardStyle(m_session.instrument(), m_session.guitar().leftHanded);
}

ShownOrder ShapeMode::shownOrder() const
{
    // Follows the remembered list order, so the verdict speaks of the order the list shows.
    return m_remembered.choices().easiestFirst ? ShownOrder::EasiestFirst : ShownOrder::Search;
}

} // namespace tavrin
