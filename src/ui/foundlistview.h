#pragma once

#include <QListView>
#include <QStyledItemDelegate>

namespace tavrin {

// Draws a voicing line, "x 3 2 0 1 0 ", as right-aligned columns, one a
// string, so that the frets of every line stand under each other in any
// font, never wider than the list. The item's text is left as it is.
class VoicingLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Width of one column: the widest fret number and a gap.
    static int columnWidth(const QFontMetrics& metrics);

private:
    static int fretWidth(const QFontMetrics& metrics);
    static int gapWidth(const QFontMetrics& metrics);
    // Where the list is too narrow for the whole columns in its font, the
    // font shrinks until they fit.
    static QFont fittedFont(QFont font, int lineWidth, int columns);
};

// The found list. A click below its last line keeps the current line, which
// the board still shows; a stale list (the settings changed since the search)
// draws its lines greyed until the next search.
class FoundListView : public QListView {
    Q_OBJECT

public:
    explicit FoundListView(QWidget* parent = nullptr);

    void setStale(bool stale);
    bool isStale() const { return m_stale; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    bool m_stale = false;
};

} // namespace tavrin
