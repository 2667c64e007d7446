#include "ui/foundlistview.h"

#include <QApplication>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int Columns = 6;

} // namespace

int VoicingLineDelegate::columnWidth(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(QStringLiteral("22 "));
}

void VoicingLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style draws the background and selection; the columns go on top.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int width = columnWidth(opt.fontMetrics);
    const QStringList frets = text.split(u' ', Qt::SkipEmptyParts);
    const auto* view = qobject_cast<const FoundListView*>(widget);
    const bool greyed = !(opt.state & QStyle::State_Enabled) || (view && view->isStale());
    const QPalette::ColorGroup group =
        greyed ? QPalette::Disabled
               : (opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);
    const QPalette::ColorRole role =
        (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(opt.palette.color(group, role));
    painter->setFont(opt.font);
    for (int column = 0; column < std::min<int>(Columns, static_cast<int>(frets.size()));
         ++column) {
        const QRect cell(textRect.left() + column * width, textRect.top(),
                         width - opt.fontMetrics.horizontalAdvance(u' '), textRect.height());
        painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, frets[column]);
    }
    painter->restore();
}

QSize VoicingLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::max(size.width(), Columns * columnWidth(option.fontMetrics)));
    return size;
}

FoundListView::FoundListView(QWidget* parent) : QListView(parent)
{
    setUniformItemSizes(true);
    // Ctrl and Shift pick out lines for a sheet or the clipboard; the board
    // follows the current line alone.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setItemDelegate(new VoicingLineDelegate(this));
}

void FoundListView::setStale(bool stale)
{
    if (m_stale == stale)
        return;
    m_stale = stale;
    viewport()->update();
}

// Clicking where there is no line would clear the selection, and the list
// would no longer show which voicing the board draws.
QItemSelectionModel::SelectionFlags FoundListView::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const
{
    if (!index.isValid() && event && event->type() != QEvent::KeyPress)
        return QItemSelectionModel::NoUpdate;
    return QListView::selectionCommand(index, event);
}

} // namespace tavrin
