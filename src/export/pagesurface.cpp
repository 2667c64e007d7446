/*
 * Maps the board's units into a rectangle of a painter that is already open, and ties outline
 * widths to a picture of fixed pixel width. The painter's state is saved and restored around each
 * drawing, so the caller's own transform and hints survive.
 */
#include "export/pagesurface.h"

#include "board/fretboard.h"

#include <QPainter>

#include <algorithm>

namespace tavrin {

PageSurface::PageSurface(QPainter& painter, const QRectF& target, int pixelWidth)
    : m_painter(painter), m_target(target), m_pixelWidth(std::max(pixelWidth, 1))
{
}

void PageSurface::clear() { m_painter.fillRect(m_target, toQColor(BackgroundColor)); }

void PageSurface::repaint()
{
    // The page is shown when the painter ends; there is nothing to show now.
}

void PageSurface::withPainter(const std::function<void(QPainter&)>& draw)
{
    m_painter.save();
    // The painter's own transform is dropped, since boardToDevice() already includes the target's
    // offset.
    m_painter.resetTransform();
    m_painter.setRenderHint(QPainter::Antialiasing);
    draw(m_painter);
    m_painter.restore();
}

QTransform PageSurface::boardToDevice() const
{
    const qreal sx = m_target.width() / qreal(m_width);
    const qreal sy = m_target.height() / qreal(m_height);
    return QTransform(sx, 0, 0, sy, m_target.left() - qreal(m_left) * sx,
                      m_target.top() - qreal(m_top) * sy);
}

QPen PageSurface::outlinePen(const QColor& color, int pixels) const
{
    // The width is in board units and is scaled by boardToDevice(). For example, 2 pixels with
    // pixelWidth 600 come out as 2 × target width / 600 on the device, whatever the board's width.
    return QPen(color, qreal(pixels) * qreal(m_width) / m_pixelWidth);
}

} // namespace tavrin
