#pragma once

#include "board/surface.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QTransform>

#include <functional>

namespace tavrin {

// Draws the fretboard into a QImage that outlives every repaint. Board units
// are mapped onto the image's pixels by the scale the geometry sets, so the
// board always fills the image whatever its size in pixels.
class PainterSurface : public DrawingSurface {
public:
    // `showNow` is called by repaint(): the widget that shows the image.
    explicit PainterSurface(std::function<void()> showNow = {});

    // Replaces the image by a blank one of `pixelSize` device pixels.
    void resize(QSize pixelSize, qreal devicePixelRatio);
    const QImage& image() const { return m_image; }
    // Where board point (x, y) lands in the image, in device-independent pixels.
    QPointF toImage(float x, float y) const;

    void setScale(float left, float top, float width, float height) override;
    void clear() override;
    void setFillStyleSolid() override;
    void setLineWidth(int pixels) override;
    void setFillColor(Rgb color) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void rectangle(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float centerX, float centerY, float radius, Rgb outline) override;
    void repaint() override;

private:
    QTransform boardToImage() const;
    template <typename Draw>
    void paint(Rgb outline, bool filled, Draw draw);

    std::function<void()> m_showNow;
    QImage m_image;
    float m_left = 0;
    float m_top = 0;
    float m_width = 1;
    float m_height = 1;
    bool m_filled = false;
    int m_lineWidth = 1;
    // A picture box starts with a black fill colour until one is set.
    QColor m_fillColor = Qt::black;
};

} // namespace tavrin
