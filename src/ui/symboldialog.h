#pragma once

#include "symbol/symbol.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace tavrin {

// Edit > Chord symbol…: asks for a symbol, offering the ones read before,
// most recent first. A symbol it cannot read is named in the dialog, which
// stays open; one it reads is announced and the dialog closes.
class SymbolDialog : public QDialog {
    Q_OBJECT

public:
    explicit SymbolDialog(QWidget* parent = nullptr);

    // Opens with an empty field.
    void ask();
    QString errorText() const;
    QStringList history() const;
    // How the symbols typed from now on name their notes.
    void setNoteNames(NoteNames names) { m_noteNames = names; }

signals:
    void symbolRead(const tavrin::ChordSymbol& symbol);

private:
    void tryAccept();
    void remember(const QString& text);

    QComboBox* m_symbol = nullptr;
    QLabel* m_error = nullptr;
    NoteNames m_noteNames = NoteNames::Automatic;
};

} // namespace tavrin
