#include "ui/foundlistview.h"

#include <QApplication>
#include <QPainter>

namespace tavrin {

namespace {

// A column a string: the fields of the line.
int columnCount(const QString& line)
{
    return static_cast<int>(line.split(u' ', Qt::SkipEmptyParts).size());
}

} // namespace

int VoicingLineDelegate::columnWidth(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(QStringLiteral("22 "));
}

QFont VoicingLineDelegate::fittedFont(QFont font, int lineWidth, int columns)
{
    constexpr double Shrink = 0.9;
    constexpr double SmallestPoints = 5.0;
    while (columnWidth(QFontMetrics(font)) * columns > lineWidth &&
           font.pointSizeF() * Shrink >= SmallestPoints)
        font.setPointSizeF(font.pointSizeF() * Shrink);
    return font;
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
    // The columns may use the line up to its right edge.
    const int room = opt.rect.right() + 1 - textRect.left();
    const QStringList frets = text.split(u' ', Qt::SkipEmptyParts);
    const int columns = std::max(1, static_cast<int>(frets.size()));
    const QFont font = fittedFont(opt.font, room, columns);
    const QFontMetrics metrics(font);
    const int width = std::min(columnWidth(metrics), room / columns);
    const auto* view = qobject_cast<const FoundListView*>(widget);
    const bool greyed = !(opt.state & QStyle::State_Enabled) || (view && view->isStale());
    const QPalette::ColorGroup group =
        greyed ? QPalette::Disabled
               : (opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);
    const QPalette::ColorRole role =
        (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(opt.palette.color(group, role));
    painter->setFont(font);
    // The space after a fret number is kept only while the columns have room.
    const int gap = std::max(0, width - metrics.horizontalAdvance(QStringLiteral("22")));
    const int space = std::min(metrics.horizontalAdvance(u' '), gap);
    for (int column = 0; column < columns && column < frets.size(); ++column) {
        const QRect cell(textRect.left() + column * width, textRect.top(), width - space,
                         textRect.height());
        painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, frets[column]);
    }
    painter->restore();
}

QSize VoicingLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int columns = columnCount(index.data(Qt::DisplayRole).toString());
    size.setWidth(std::max(size.width(), columns * columnWidth(option.fontMetrics)));
    // A line no wider than the list leaves nothing to scroll sideways to.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        size.setWidth(std::min(size.width(), view->viewport()->width()));
    return size;
}

FoundListView::FoundListView(QWidget* parent) : QListView(parent)
{
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
