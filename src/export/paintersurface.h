#pragma once

#include "export/qtsurface.h"

#include <QImage>
#include <QPointF>
#include <QTransform>

#include <functional>

namespace tavrin {

// Draws the fretboard into a QImage that outlives every repaint. Board units
// are mapped onto the image's pixels by the scale the geometry sets, so the
// board always fills the image whatever its size in pixels.
class PainterSurface : public QtSurface {
public:
    // `showNow` is called by repaint(): the widget that shows the image.
    explicit PainterSurface(std::function<void()> showNow = {});

    // Replaces the image by a blank one of `pixelSize` device pixels.
    void resize(QSize pixelSize, qreal devicePixelRatio);
    const QImage& image() const { return m_image; }
    // Outlines are this many image pixels wide per pixel of line width: a
    // picture exported larger than it was designed keeps its proportions.
    void setLineScale(qreal scale) { m_lineScale = scale; }
    // Where board point (x, y) lands in the image, in device-independent pixels.
    QPointF toImage(float x, float y) const;

    void clear() override;
    void repaint() override;

protected:
    void withPainter(const std::function<void(QPainter&)>& draw) override;
    QTransform boardToDevice() const override;
    QPen outlinePen(const QColor& color, int pixels) const override;

private:
    std::function<void()> m_showNow;
    QImage m_image;
    qreal m_lineScale = 1;
};

} // namespace tavrin
