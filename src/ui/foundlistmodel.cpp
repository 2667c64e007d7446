/*
 * Keeps the last SearchResult behind a list model. rowCount and data read its found count and its
 * line texts, voicing hands out one row's frets, and each new result or clear replaces it inside a
 * single model reset.
 */
#include "ui/foundlistmodel.h"

namespace tavrin {

void FoundListModel::clear() { setResult({}); }

void FoundListModel::setResult(SearchResult result)
{
    beginResetModel();
    m_result = std::move(result);
    endResetModel();
}

const Voicing& FoundListModel::voicing(int row) const
{
    // There is no bounds check here, so the row must be below rowCount.
    return m_result.rows[static_cast<std::size_t>(row)];
}

int FoundListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_result.foundCount();
}

QVariant FoundListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const std::string_view text = m_result.texts[static_cast<std::size_t>(index.row())].view();
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tavrin
