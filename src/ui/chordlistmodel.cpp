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

// No list is ever wider than this many characters: a longer name is cut
// before Qt measures it, so a name of megabytes costs no more than a short one.
constexpr std::size_t ShownNameLength = 200;
// A tooltip longer than this would cover the screen.
constexpr std::size_t TooltipNameLength = 2000;

QVariant ChordListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const std::string_view name = m_names[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return oneLine(name, ShownNameLength);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return oneLine(name, TooltipNameLength);
    default:
        return {};
    }
}

// Cuts the name after `length` bytes, at a character boundary, and keeps it
// on one line whatever line or paragraph separators it holds.
QString ChordListModel::oneLine(std::string_view name, std::size_t length)
{
    const bool cut = name.size() > length;
    if (cut) {
        // Not inside a UTF-8 sequence, which would read the whole name as Latin-1.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
        name = name.substr(0, length);
    }
    QString text = chordNameText(name);
    if (cut)
        text += u'\u2026';
    for (QChar& c : text)
        if (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph ||
            c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

} // namespace tavrin
