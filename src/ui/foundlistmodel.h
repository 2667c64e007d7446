#pragma once

#include "session/searching.h"

#include <QAbstractListModel>

namespace tavrin {

// The voicings of the last search: their lines for the found list and their
// frets for the board. Holds up to MaxVoicings rows, built only when shown.
class FoundListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void clear();
    void setResult(SearchResult result);
    const Voicing& voicing(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    SearchResult m_result;
};

} // namespace tavrin
