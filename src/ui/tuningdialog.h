#pragma once

#include "session/tables.h"

#include <QAbstractListModel>
#include <QDialog>

#include <vector>

class QLineEdit;
class QListView;

namespace tavrin {

// The tunings whose name holds a search text, in the tunings' order. Names
// are made into text only for the lines on screen, so millions of tunings
// cost one index each.
class TuningSearchModel : public QAbstractListModel {
    Q_OBJECT

public:
    TuningSearchModel(const TuningStore& tunings, QObject* parent);

    // Case-insensitive; empty: every tuning.
    void setSearch(const QString& text);
    std::size_t tuningIndex(int row) const { return m_shown[static_cast<std::size_t>(row)]; }
    int rowOf(std::size_t tuningIndex) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TuningStore& m_tunings;
    std::vector<std::size_t> m_shown;
};

// Guitar > Tuning > More tunings…: every tuning, found by typing part of its
// name, for the ones the menu has no room for.
class TuningDialog : public QDialog {
    Q_OBJECT

public:
    TuningDialog(const TuningStore& tunings, std::size_t current, QWidget* parent);

signals:
    void tuningChosen(std::size_t index);

private:
    void choose();

    TuningSearchModel* m_model = nullptr;
    QLineEdit* m_search = nullptr;
    QListView* m_list = nullptr;
};

} // namespace tavrin
