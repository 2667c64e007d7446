#pragma once

#include "export/qtsurface.h"

#include <QRectF>

namespace tavrin {

// Draws on a painter that is open on some device (a PDF page, a printer),
// fitting the board's scale into `target`, in the painter's coordinates.
// Line widths are pixels of a picture `pixelWidth` pixels wide, as on the
// SVG surface, so an outline keeps its weight at any resolution.
class PageSurface : public QtSurface {
public:
    PageSurface(QPainter& painter, const QRectF& target, int pixelWidth);

    void clear() override;
    void repaint() override;

protected:
    void withPainter(const std::function<void(QPainter&)>& draw) override;
    QTransform boardToDevice() const override;
    QPen outlinePen(const QColor& color, int pixels) const override;

private:
    QPainter& m_painter;
    QRectF m_target;
    int m_pixelWidth;
};

} // namespace tavrin
