/*
 * Keeps an RGB32 image, maps the board's units onto its device-independent size, and calls back on
 * repaint so that the owner can show what was drawn.
 */
#include "export/paintersurface.h"

#include <QPainter>
#include <QPen>

namespace tavrin {

PainterSurface::PainterSurface(std::function<void()> showNow) : m_showNow(std::move(showNow))
{
    // The 1×1 image lets drawing and image() work before the first real resize.
    resize(QSize(1, 1), 1.0);
}

void PainterSurface::resize(QSize pixelSize, qreal devicePixelRatio)
{
    // Drawing already on the image is lost, and the new image starts white.
    m_image = QImage(pixelSize, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.fill(Qt::white);
}

QTransform PainterSurface::boardToDevice() const
{
    // The size is in pixels divided by the device pixel ratio, e.g. 200×100 at ratio 2 gives
    // 100×50.
    const QSizeF size = m_image.deviceIndependentSize();
    const qreal sx = size.width() / qreal(m_width);
    const qreal sy = size.height() / qreal(m_height);
    return QTransform(sx, 0, 0, sy, -qreal(m_left) * sx, -qreal(m_top) * sy);
}

QPointF PainterSurface::toImage(float x, float y) const
{
    return boardToDevice().map(QPointF(qreal(x), qreal(y)));
}

void PainterSurface::clear() { m_image.fill(Qt::white); }

void PainterSurface::withPainter(const std::function<void(QPainter&)>& draw)
{
    // The painter ends when it leaves scope, so the image is complete once draw returns.
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
}

// Shapes are placed in board units but their outlines keep their width in
// pixels, hence the cosmetic pen.
QPen PainterSurface::outlinePen(const QColor& color, int pixels) const
{
    // A cosmetic pen ignores the board transform, so an uneven scale cannot distort the outline.
    QPen pen(color, pixels * m_lineScale);
    pen.setCosmetic(true);
    return pen;
}

void PainterSurface::repaint()
{
    if (m_showNow)
        m_showNow();
}

} // namespace tavrin
