#pragma once

#include "session/drawing.h"
#include "session/foundvoicing.h"
#include "session/session.h"
#include "session/shapes.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <functional>

class QShortcut;
class QTimer;
class QWidget;

namespace tavrin {

class FoundListModel;
class FoundListView;
class FretboardView;
class RememberedChoices;
class ShapeTool;

// What naming a shape reads from the window, and how it draws there.
struct ShapeModeSources {
    // What a search started now would read, and the chord its tones make.
    std::function<SearchSettings()> settings;
    std::function<ChordSpelling(const SearchSettings&)> chordOf;
    // The board's geometry for a style, fitted anew when its shape changes.
    std::function<const FretGeometry&(const BoardStyle&)> fitBoard;
    // Leaving with a line current in the list: that line goes back on the board.
    std::function<void(int row)> showFound;
};

// Tools ▸ Name a shape: the board as a shape to edit, with a tool window that
// names it and says why the search lists it or not. Escape, Find! or the
// tool's closing leave it.
class ShapeMode : public QObject {
    Q_OBJECT

public:
    ShapeMode(QWidget& window, const Tables& tables, const Session& session,
              const RememberedChoices& remembered, FretboardView& board, FoundListView& list,
              FoundListModel& model, ShapeModeSources sources);

    bool active() const { return m_active; }
    // The shape on the board while active.
    const Voicing& shape() const { return m_shape; }

    // The board starts from the voicing the list shows, or all strings muted.
    void enter();
    void leave();
    // A click on the board enters the mode too, and counts as the first edit.
    void boardClicked(QPointF board);
    // The shape again at its line of the list as now ordered.
    void refresh();
    // The verdict follows the settings, once however many controls a change
    // moved (a chord sets twelve boxes).
    void settingsChanged();

private:
    void setShape(const Voicing& shape);
    QPoint toolPlace() const;
    BoardStyle boardStyle() const;
    ShownOrder shownOrder() const;

    QWidget& m_window;
    const Session& m_session;
    const RememberedChoices& m_remembered;
    FretboardView& m_board;
    FoundListView& m_list;
    FoundListModel& m_model;
    ShapeModeSources m_sources;
    bool m_active = false;
    Voicing m_shape;
    ShapeTool* m_tool = nullptr;
    QShortcut* m_leave = nullptr;
    QTimer* m_verdictLater = nullptr;
};

} // namespace tavrin
