#include "ui/fretboardview.h"

#include <QPainter>

namespace tavrin {

FretboardView::FretboardView(QWidget* parent) : QFrame(parent), m_surface([this] { repaint(); })
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Fretboard"));
    setDescription({});
}

void FretboardView::setDescription(const QString& description)
{
    setAccessibleDescription(description.isEmpty() ? tr("no voicing") : description);
}

void FretboardView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_surface.image());
}

// The window has a fixed size, so this runs once, before anything is drawn.
void FretboardView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const qreal ratio = devicePixelRatioF();
    m_surface.resize(contentsRect().size() * ratio, ratio);
}

} // namespace tavrin
