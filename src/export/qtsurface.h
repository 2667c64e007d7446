#pragma once

#include "board/surface.h"

#include <QColor>
#include <QPen>
#include <QTransform>

#include <functional>

class QPainter;

namespace tavrin {

// Drawing on a QPainter, shared by the image and the page surfaces: they say
// where the board's units land and how wide a pixel of outline is.
class QtSurface : public DrawingSurface {
public:
    void setScale(float left, float top, float width, float height) override;
    void setFillStyleSolid() override;
    void setFillStyleNone() override;
    void setLineWidth(int pixels) override;
    void setFillColor(Rgb color) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void rectangle(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float centerX, float centerY, float radius, Rgb outline) override;
    void text(float x, float y, float size, std::string_view text, Rgb color,
              TextAlign align) override;

protected:
    // Runs `draw` with a painter on the target, antialiased, untransformed.
    virtual void withPainter(const std::function<void(QPainter&)>& draw) = 0;
    // From board units to the painter's coordinates.
    virtual QTransform boardToDevice() const = 0;
    // The pen of an outline `pixels` wide, used with boardToDevice() in force.
    virtual QPen outlinePen(const QColor& color, int pixels) const = 0;

    float m_left = 0;
    float m_top = 0;
    float m_width = 1;
    float m_height = 1;

private:
    void paintShape(Rgb outline, bool filled, const std::function<void(QPainter&)>& draw);

    bool m_filled = false;
    int m_lineWidth = 1;
    // A picture box starts with a black fill colour until one is set.
    QColor m_fillColor = Qt::black;
};

QColor toQColor(Rgb color);

} // namespace tavrin
