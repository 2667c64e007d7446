/*
 * Turns the board's drawing calls into painting on a white QImage. setScale stores the board
 * rectangle, and boardToImage maps it onto the image's device-independent size at each draw. Line,
 * rectangle and circle each paint with that transform, a cosmetic pen and the stored fill. repaint
 * only calls the showNow callback.
 */
#include "ui/paintersurface.h"

#include <QPainter>
#include <QPen>

namespace tavrin {

namespace {

QColor toQColor(Rgb color) { return QColor(color.red, color.green, color.blue); }

} // namespace

PainterSurface::PainterSurface(std::function<void()> showNow) : m_showNow(std::move(showNow))
{
    // A 1×1 white image makes image() usable before the widget gives the surface a real size.
    resize(QSize(1, 1), 1.0);
}

void PainterSurface::resize(QSize pixelSize, qreal devicePixelRatio)
{
    m_image = QImage(pixelSize, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage's pixels are not initialised, hence the fill.
    m_image.fill(Qt::white);
}

QTransform PainterSurface::boardToImage() const
{
    const QSizeF size = m_image.deviceIndependentSize();
    const qreal sx = size.width() / qreal(m_width);
    const qreal sy = size.height() / qreal(m_height);
    // Example: 800×200 device pixels at ratio 2 give 400×100; a board with left 0, top 0, width 20
    // and height 5 gives sx = sy = 20, so board point (10, 2.5) lands at (200, 50).
    return QTransform(sx, 0, 0, sy, -qreal(m_left) * sx, -qreal(m_top) * sy);
}

QPointF PainterSurface::toImage(float x, float y) const
{
    return boardToImage().map(QPointF(qreal(x), qreal(y)));
}

void PainterSurface::setScale(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void PainterSurface::clear() { m_image.fill(Qt::white); }

void PainterSurface::setFillStyleSolid() { m_filled = true; }

void PainterSurface::setLineWidth(int pixels) { m_lineWidth = pixels; }

void PainterSurface::setFillColor(Rgb color) { m_fillColor = toQColor(color); }

// Shapes are placed in board units but their outlines keep their width in
// pixels, hence the cosmetic pen.
template <typename Draw>
void PainterSurface::paint(Rgb outline, bool filled, Draw draw)
{
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(boardToImage());
    QPen pen(toQColor(outline), m_lineWidth);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(filled ? QBrush(m_fillColor) : QBrush(Qt::NoBrush));
    draw(painter);
}

void PainterSurface::line(float x1, float y1, float x2, float y2, Rgb color)
{
    paint(color, false, [&](QPainter& p) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); });
}

void PainterSurface::rectangle(float x1, float y1, float x2, float y2, Rgb color)
{
    paint(color, m_filled,
          [&](QPainter& p) { p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized()); });
}

void PainterSurface::circle(float centerX, float centerY, float radius, Rgb outline)
{
    // The radius is in board units, so when sx and sy differ the circle is drawn as an ellipse.
    paint(outline, m_filled,
          [&](QPainter& p) { p.drawEllipse(QPointF(centerX, centerY), radius, radius); });
}

void PainterSurface::repaint()
{
    if (m_showNow)
        m_showNow();
}

} // namespace tavrin
