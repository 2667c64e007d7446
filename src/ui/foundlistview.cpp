#include "ui/foundlistview.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

// A column a string: the fields of the line.
int columnCount(const QString& line)
{
    return static_cast<int>(line.split(u' ', Qt::SkipEmptyParts).size());
}

} // namespace

// Two of the widest digit: no fret is wider in any font.
int VoicingLineDelegate::fretWidth(const QFontMetrics& metrics)
{
    int width = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        width = std::max(width, metrics.horizontalAdvance(QString(2, QChar(digit))));
    return width;
}

// A space, and never so little that two frets would read as one number.
int VoicingLineDelegate::gapWidth(const QFontMetrics& metrics)
{
    constexpr int LeastGap = 3;
    return std::max(LeastGap, metrics.horizontalAdvance(u' '));
}

int VoicingLineDelegate::columnWidth(const QFontMetrics& metrics)
{
    return fretWidth(metrics) + gapWidth(metrics);
}

QFont VoicingLineDelegate::fittedFont(QFont font, int lineWidth, int columns)
{
    constexpr double Shrink = 0.9;
    constexpr double SmallestPoints = 5.0;
    constexpr int SmallestPixels = 7;
    const bool inPixels = font.pointSizeF() <= 0;
    while (columnWidth(QFontMetrics(font)) * columns > lineWidth) {
        if (inPixels) {
            const int pixels = static_cast<int>(font.pixelSize() * Shrink);
            if (pixels < SmallestPixels)
                break;
            font.setPixelSize(pixels);
        } else {
            if (font.pointSizeF() * Shrink < SmallestPoints)
                break;
            font.setPointSizeF(font.pointSizeF() * Shrink);
        }
    }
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
    // Where even the smallest font does not fit, the last columns run off
    // the line rather than into each other.
    const int width = columnWidth(metrics);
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
    // The line's last column ends a gap short of its right edge.
    const int space = gapWidth(metrics);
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
