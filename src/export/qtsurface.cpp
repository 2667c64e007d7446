/*
 * Implements the drawing calls once, on top of three hooks each subclass supplies: a painter, a
 * board-to-device transform and an outline pen. Fill style, fill colour and line width are state
 * set beforehand and read by every later shape. setScale's box is what boardToDevice maps from.
 * Shapes go through paintShape; text maps its anchor first and then draws untransformed.
 */
#include "export/qtsurface.h"

#include "data/textfile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace tavrin {

namespace {

QFont fontOfHeight(qreal pixels, const QPaintDevice* device)
{
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    // Point sizes take fractions where pixel sizes do not; small labels need them.
    font.setPointSizeF(std::max(pixels, 0.1) * 72.0 / device->logicalDpiY());
    return font;
}

qreal alignedX(qreal x, qreal width, TextAlign align)
{
    switch (align) {
    case TextAlign::Left:
        return x;
    case TextAlign::Right:
        return x - width;
    case TextAlign::Center:
        break;
    }
    // Center breaks out of the switch so that every path returns; the text is centred on x.
    return x - width / 2;
}

} // namespace

QColor toQColor(Rgb color) { return QColor(color.red, color.green, color.blue); }

void QtSurface::setScale(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void QtSurface::setFillStyleSolid() { m_filled = true; }

void QtSurface::setFillStyleNone() { m_filled = false; }

void QtSurface::setLineWidth(int pixels) { m_lineWidth = pixels; }

void QtSurface::setFillColor(Rgb color) { m_fillColor = toQColor(color); }

void QtSurface::paintShape(Rgb outline, bool filled, const std::function<void(QPainter&)>& draw)
{
    withPainter([&](QPainter& painter) {
        painter.setTransform(boardToDevice());
        painter.setPen(outlinePen(toQColor(outline), m_lineWidth));
        // Lines always pass false here, so they never get a brush.
        painter.setBrush(filled ? QBrush(m_fillColor) : QBrush(Qt::NoBrush));
        draw(painter);
    });
}

void QtSurface::line(float x1, float y1, float x2, float y2, Rgb color)
{
    paintShape(color, false, [&](QPainter& p) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); });
}

void QtSurface::rectangle(float x1, float y1, float x2, float y2, Rgb color)
{
    paintShape(color, m_filled, [&](QPainter& p) {
        // Normalizing lets the corners come in any order.
        p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    });
}

void QtSurface::circle(float centerX, float centerY, float radius, Rgb outline)
{
    // The radius is in board units, so an uneven scale draws an ellipse.
    paintShape(outline, m_filled,
               [&](QPainter& p) { p.drawEllipse(QPointF(centerX, centerY), radius, radius); });
}

// Text is laid out in the painter's own coordinates so that a board scaled
// unevenly does not stretch the letters.
void QtSurface::text(float x, float y, float size, std::string_view text, Rgb color,
                     TextAlign align)
{
    const QTransform transform = boardToDevice();
    const QPointF anchor = transform.map(QPointF(x, y));
    // The size becomes device height through the vertical scale, e.g. a size of 10 with a vertical
    // scale of 3 gives 30.
    const qreal pixels = qreal(size) * transform.m22();
    const QString content = QString::fromStdString(asUtf8(text));
    withPainter([&](QPainter& painter) {
        const QFont font = fontOfHeight(pixels, painter.device());
        // The width is measured on the painter's own device, so the alignment matches the drawn
        // glyphs.
        const qreal width = QFontMetricsF(font, painter.device()).horizontalAdvance(content);
        painter.setFont(font);
        painter.setPen(toQColor(color));
        // The anchor's y is the text's baseline.
        painter.drawText(QPointF(alignedX(anchor.x(), width, align), anchor.y()), content);
    });
}

} // namespace tavrin
