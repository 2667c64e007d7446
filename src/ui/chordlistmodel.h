#pragma once

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// Shows a chord name as UTF-8 when it is valid UTF-8, else as Latin-1, so
// tables written in an old 8-bit code page still read sensibly.
QString chordNameText(std::string_view name);

// The chord names in file order, each on one line and cut to what a list can
// show; the tooltip holds the whole name. Names are decoded only when shown, so a
// table of any length costs nothing until it is scrolled through.
class ChordListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ChordListModel(const std::vector<std::string>& names, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static QString oneLine(std::string_view name, std::size_t length);

    const std::vector<std::string>& m_names;
};

} // namespace tavrin
