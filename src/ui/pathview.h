#pragma once

#include "session/drawing.h"

#include <QAbstractButton>
#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;

namespace tavrin {

// One chord of the path as a chord box, drawn by the board's own drawing.
// Focusable: Enter or Space opens it, the arrows move to its neighbours.
class PathBox : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int BoxWidth = 120;

    explicit PathBox(ChordBoxInput input, QWidget* parent = nullptr);
    const ChordBoxInput& input() const { return m_input; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ChordBoxInput m_input;
};

// The path as a row of chord boxes with the cost between each pair.
class PathView : public QWidget {
    Q_OBJECT

public:
    explicit PathView(QWidget* parent = nullptr);

    // The boxes in order, and the cost from each to the next: costs[k] is
    // from box k - 1 to box k (costs[0] unused).
    void setPath(const std::vector<ChordBoxInput>& boxes, const std::vector<int>& costs);
    const std::vector<PathBox*>& boxes() const { return m_boxes; }

signals:
    void boxOpened(int chord);

private:
    QHBoxLayout* m_row = nullptr;
    std::vector<PathBox*> m_boxes;
};

} // namespace tavrin
