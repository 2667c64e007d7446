#include "ui/fretboardview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace tavrin {

namespace {

// A screen reader is told the board is a picture, not a frame around
// nothing: the sunken frame is only how it looks.
QAccessibleInterface* boardAccessible(const QString& className, QObject* object)
{
    auto* view = qobject_cast<FretboardView*>(object);
    if (className != QLatin1String(FretboardView::staticMetaObject.className()) || !view)
        return nullptr;
    return new QAccessibleWidget(view, QAccessible::Graphic);
}

} // namespace

FretboardView::FretboardView(QWidget* parent) : QFrame(parent), m_surface([this] { repaint(); })
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const bool installed = [] {
        QAccessible::installFactory(boardAccessible);
        return true;
    }();
    Q_UNUSED(installed);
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

// The surface's scale maps the board onto the image without turning it, so
// two points give the way back.
void FretboardView::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF origin = m_surface.toImage(0, 0);
    const QPointF unit = m_surface.toImage(1, 1) - origin;
    if (unit.x() == 0 || unit.y() == 0)
        return;
    const QPointF image = event->position() - QPointF(contentsRect().topLeft());
    emit boardClicked(
        QPointF((image.x() - origin.x()) / unit.x(), (image.y() - origin.y()) / unit.y()));
}

// The window has a fixed size, so this runs once, before anything is drawn.
void FretboardView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const qreal ratio = devicePixelRatioF();
    m_surface.resize(contentsRect().size() * ratio, ratio);
}

} // namespace tavrin
