/*
 * Lets the user pick one tuning from a TuningStore by typing part of its name. TuningSearchModel
 * keeps only the store indices of the matching names, in ascending order, and converts a name to a
 * QString only when the view asks for that row. TuningDialog links a search field to the model and
 * a list view. It emits tuningChosen with a store index, not a row, when a row is activated or OK
 * is pressed. The model holds the store by reference, so the store must outlive the dialog, which
 * deletes itself on close.
 */
#include "ui/tuningdialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

QString nameOf(std::string_view name) { return QString::fromUtf8(name); }

} // namespace

TuningSearchModel::TuningSearchModel(const TuningStore& tunings, QObject* parent)
    : QAbstractListModel(parent), m_tunings(tunings)
{
    // Fills the list with every tuning at once, so the view has rows before anything is typed.
    setSearch({});
}

void TuningSearchModel::setSearch(const QString& text)
{
    // A model reset is used because the whole filtered set can change on each keystroke; views
    // drop their current index when this happens.
    beginResetModel();
    m_shown.clear();
    // Both sides are case-folded, so "DROP" matches a name such as "Drop D".
    const QString wanted = text.toCaseFolded();
    // Walking i upwards keeps m_shown sorted, which the binary search in rowOf depends on.
    for (std::size_t i = 0; i < m_tunings.size(); ++i)
        if (wanted.isEmpty() || nameOf(m_tunings.name(i)).toCaseFolded().contains(wanted))
            m_shown.push_back(i);
    endResetModel();
}

int TuningSearchModel::rowOf(std::size_t tuningIndex) const
{
    // Binary search over the shown indices. With m_shown {2, 5, 9}, rowOf(5) is 1 and rowOf(6) is
    // -1 because tuning 6 is filtered out.
    const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), tuningIndex);
    return it != m_shown.end() && *it == tuningIndex ? static_cast<int>(it - m_shown.begin()) : -1;
}

int TuningSearchModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant TuningSearchModel::data(const QModelIndex& index, int role) const
{
    // Only the display role is answered; every other role gets an empty QVariant.
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return nameOf(m_tunings.name(tuningIndex(index.row())));
}

TuningDialog::TuningDialog(const TuningStore& tunings, std::size_t current, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("moreTuningsDialog"));
    setWindowTitle(tr("More tunings"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("tuningSearchEdit"));
    m_search->setAccessibleName(tr("Search tunings"));
    m_search->setPlaceholderText(tr("Part of a tuning's name"));
    m_search->setToolTip(tr("Lists the tunings whose name holds this text"));
    m_model = new TuningSearchModel(tunings, this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("tuningsList"));
    m_list->setAccessibleName(tr("Tunings"));
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_model);
    // When the current tuning is not listed, rowOf gives -1, which yields an invalid index, so no
    // row starts out current.
    m_list->setCurrentIndex(m_model->index(m_model->rowOf(current)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setSearch(text);
        // After each search the first match becomes current. With no match, index(0) is invalid,
        // and choose() then does nothing.
        m_list->setCurrentIndex(m_model->index(0));
    });
    connect(m_list, &QListView::activated, this, &TuningDialog::choose);
    connect(buttons, &QDialogButtonBox::accepted, this, &TuningDialog::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

// With no tuning listed there is nothing to choose; the dialog stays open.
void TuningDialog::choose()
{
    const int row = m_list->currentIndex().row();
    if (row < 0)
        return;
    // The row is mapped back to a store index because rows shift with every search.
    emit tuningChosen(m_model->tuningIndex(row));
    accept();
}

} // namespace tavrin
