#include "ui/chordlistmodel.h"

#include <QStringDecoder>

namespace tavrin {

QString chordNameText(std::string_view name)
{
    const QByteArrayView bytes(name.data(), static_cast<qsizetype>(name.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

ChordListModel::ChordListModel(const std::vector<std::string>& names, QObject* parent)
    : QAbstractListModel(parent), m_names(names)
{
}

int ChordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant ChordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return chordNameText(m_names[static_cast<std::size_t>(index.row())]);
}

} // namespace tavrin
