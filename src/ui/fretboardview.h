#pragma once

#include "export/paintersurface.h"

#include <QFrame>

namespace tavrin {

// The fretboard picture: shows the drawing kept in its surface's image, which
// the board code draws into. Painting only copies the image to the screen.
// A screen reader finds it as "Fretboard", described by what it shows.
class FretboardView : public QFrame {
    Q_OBJECT

public:
    explicit FretboardView(QWidget* parent = nullptr);

    PainterSurface& surface() { return m_surface; }
    const PainterSurface& surface() const { return m_surface; }

    // The drawn voicing in words; empty for the empty board.
    void setDescription(const QString& description);

signals:
    // A left click at board point `board`, in the units the geometry uses.
    void boardClicked(QPointF board);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PainterSurface m_surface;
};

} // namespace tavrin
