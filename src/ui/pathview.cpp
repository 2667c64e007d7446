/*
 * Shows a found path as a row of checkable chord-box buttons, with a cost label between each pair
 * of neighbours. PathView::setPath empties the row and builds it again. Each box gets a PathBox,
 * and each box after the first gets a label before it. Every box's click is passed on as boxOpened
 * with its position. PathBox paints the chord box into an offscreen PainterSurface at the screen's
 * pixel ratio. It then lays a highlight tint over it when checked and a focus frame when focused.
 * Left and Right move focus between sibling boxes.
 */
#include "ui/pathview.h"

#include "export/paintersurface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace tavrin {

namespace {

QString shownShape(const Voicing& voicing)
{
    // The voicing's text with its surrounding spaces removed, used in each box's accessible name.
    return QString::fromUtf8(VoicingText(voicing).view()).trimmed();
}

} // namespace

PathBox::PathBox(ChordBoxInput input, QWidget* parent)
    : QAbstractButton(parent), m_input(std::move(input))
{
    const QString symbol = QString::fromStdString(m_input.title);
    setObjectName(QStringLiteral("pathBox"));
    setFocusPolicy(Qt::StrongFocus);
    // Checked while its voicings are listed.
    setCheckable(true);
    setAccessibleName(tr("%1: %2").arg(symbol, shownShape(m_input.voicing)));
    setToolTip(tr("List the voicings of %1, smoothest path first").arg(symbol));
}

QSize PathBox::sizeHint() const
{
    const ChordBoxLayout layout = layoutChordBox(m_input);
    // The height keeps the layout's proportions at the fixed width: a layout 100 wide and 150 high
    // gives lround(120 * 150 / 100) = 180.
    return {BoxWidth, static_cast<int>(std::lround(BoxWidth * layout.height() / layout.width()))};
}

void PathBox::paintEvent(QPaintEvent*)
{
    PainterSurface surface;
    // The surface is sized in device pixels, so on a screen with a ratio of 2 a 120 by 180 box is
    // drawn as 240 by 360.
    surface.resize(size() * devicePixelRatio(), devicePixelRatio());
    // The line scale is the shown width over the box's own pixel width: 120 shown over 60 gives 2.
    surface.setLineScale(static_cast<qreal>(width()) / chordBoxPixelWidth(m_input));
    drawChordBox(surface, m_input);
    QPainter painter(this);
    // Drawing into rect() maps the device-pixel image back onto the widget's logical size.
    painter.drawImage(rect(), surface.image());
    if (isChecked()) {
        QColor tint = palette().color(QPalette::Highlight);
        // An alpha of 80 out of 255 keeps the chord box readable under the tint.
        tint.setAlpha(80);
        painter.fillRect(rect(), tint);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// Enter opens the box as Space does; the arrows go along the row.
void PathBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const QList<PathBox*> row =
            parentWidget()->findChildren<PathBox*>(Qt::FindDirectChildrenOnly);
        const qsizetype next = row.indexOf(this) + (event->key() == Qt::Key_Right ? 1 : -1);
        // At either end of the row the key does nothing; focus does not wrap round.
        if (next >= 0 && next < row.size())
            row[next]->setFocus(Qt::TabFocusReason);
        return;
    }
    default:
        // Every other key, Space among them, goes to QAbstractButton, which clicks on Space.
        QAbstractButton::keyPressEvent(event);
    }
}

PathView::PathView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pathView"));
    setAccessibleName(tr("Path"));
    m_row = new QHBoxLayout(this);
    // With this constraint the view takes the row's own size, so a scroll area around it scrolls
    // instead of squeezing the boxes.
    m_row->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

void PathView::setPath(const std::vector<ChordBoxInput>& boxes, const std::vector<int>& costs)
{
    // Every item is taken out: boxes, labels and the stretch from the last call. Deleting each
    // item's widget removes the old box or label, and m_boxes is cleared after because its
    // pointers are then dangling.
    while (QLayoutItem* item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_boxes.clear();
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (k > 0) {
            // costs[k] is read only for k > 0, so costs must hold at least boxes.size() entries.
            // For boxes A B C with costs {0, 3, 5}, the row reads A +3 B +5 C.
            auto* cost = new QLabel(tr("+%1").arg(costs[k]), this);
            cost->setObjectName(QStringLiteral("pathCostLabel"));
            cost->setAccessibleName(tr("Cost %1 from %2 to %3")
                                        .arg(costs[k])
                                        .arg(QString::fromStdString(boxes[k - 1].title),
                                             QString::fromStdString(boxes[k].title)));
            m_row->addWidget(cost, 0, Qt::AlignVCenter);
            cost->show();
        }
        auto* box = new PathBox(boxes[k], this);
        connect(box, &QAbstractButton::clicked, this,
                [this, k] { emit boxOpened(static_cast<int>(k)); });
        m_row->addWidget(box, 0, Qt::AlignTop);
        box->show(); // at once, not when the layout gets round to it: it may take focus now
        m_boxes.push_back(box);
    }
    // The trailing stretch keeps the boxes packed at the left.
    m_row->addStretch(1);
}

} // namespace tavrin
