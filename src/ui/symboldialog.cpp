/*
 * Runs a dialog that reads one chord symbol from an editable combo box whose drop-down list keeps
 * the texts read so far. ask() empties the field and the error label and opens the dialog; OK goes
 * to tryAccept, which parses the text with the note names last passed to setNoteNames. When the
 * parse fails, the parser's message appears under the field and the dialog stays open. When it
 * succeeds, the text moves to the top of the list, the dialog accepts and symbolRead carries the
 * parsed symbol.
 */
#include "ui/symboldialog.h"

#include "ui/screenroom.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavrin {

SymbolDialog::SymbolDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("chordSymbolDialog"));
    setWindowTitle(tr("Chord symbol"));
    setAccessibleName(windowTitle());
    auto* form = new QFormLayout(this);
    m_symbol = new QComboBox(this);
    m_symbol->setObjectName(QStringLiteral("cboSymbol"));
    m_symbol->setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text to the list on its own; only
    // remember() adds entries, and only after a successful parse, so the list never holds a text
    // that failed to read.
    m_symbol->setInsertPolicy(QComboBox::NoInsert);
    m_symbol->setMinimumContentsLength(16);
    m_symbol->setAccessibleName(tr("Chord symbol"));
    m_symbol->lineEdit()->setObjectName(QStringLiteral("symbolEdit"));
    m_symbol->lineEdit()->setAccessibleName(tr("Chord symbol text"));
    m_symbol->view()->setAccessibleName(tr("Chord symbols typed before"));
    m_symbol->setToolTip(
        tr("A root, the chord and an optional bass: F#m7b5/E, C7(b9,#11), Bbmaj7"));
    form->addRow(tr("&Symbol:"), m_symbol);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("symbolErrorLabel"));
    m_error->setAccessibleName(tr("Chord symbol error"));
    m_error->setStyleSheet(QStringLiteral("color: #b00000"));
    m_error->setWordWrap(true);
    form->addRow(m_error);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("btnsChordSymbol"));
    form->addRow(buttons);
    // OK is routed to tryAccept rather than straight to accept, so an unreadable symbol can keep
    // the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &SymbolDialog::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SymbolDialog::ask()
{
    // Index -1 drops any history entry left selected, and clearing the edit text removes the last
    // accepted symbol, which the combo box would otherwise still show.
    m_symbol->setCurrentIndex(-1);
    m_symbol->clearEditText();
    m_error->clear();
    // Asked again, it sheds the height of the last error.
    if (testAttribute(Qt::WA_WState_ExplicitShowHide))
        fitHeightToTexts(*this);
    open();
    // Focus is set after open() so that typing goes straight into the field.
    m_symbol->setFocus();
}

QString SymbolDialog::errorText() const { return m_error->text(); }

// Entries come back in list order, so index 0 is the symbol read most recently.
QStringList SymbolDialog::history() const
{
    QStringList items;
    for (int i = 0; i < m_symbol->count(); ++i)
        items << m_symbol->itemText(i);
    return items;
}

void SymbolDialog::tryAccept()
{
    const QString text = m_symbol->currentText();
    const SymbolParse parsed = parseSymbol(text.toStdString(), m_noteNames);
    if (!parsed.symbol) {
        QString message = QString::fromStdString(parsed.error.message);
        // Raises the first character so the parser's message reads as a sentence in the label.
        message[0] = message[0].toUpper();
        m_error->setText(message);
        // A wrapped error can need more lines than the dialog had, so its height is refitted to
        // the new text.
        fitHeightToTexts(*this);
        return;
    }
    // The history is updated and the dialog closed before the signal, so a handler already sees
    // the closed dialog and the updated list.
    remember(text);
    accept();
    emit symbolRead(*parsed.symbol);
}

void SymbolDialog::remember(const QString& text)
{
    // The match is exact and case-sensitive, so "Cm7" and "cm7" stay as separate entries. A text
    // already listed is moved rather than duplicated: with the list [A, B, C], remembering B gives
    // [B, A, C].
    const int known = m_symbol->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (known >= 0)
        m_symbol->removeItem(known);
    m_symbol->insertItem(0, text);
}

} // namespace tavrin
