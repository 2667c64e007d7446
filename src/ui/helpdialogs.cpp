/*
 * Builds the Help dialogs: a table of every visible menu command with the keys that reach it, and
 * a plain About text. shortcutRows walks the menu bar and recurses through addMenuRows, carrying
 * the chain of underlined menu letters down so that keysOf can give either an item's own shortcut
 * or an Alt path through the menus. Both dialogs come from createDialog, which makes them delete
 * themselves on close, and end with a Close button wired to reject.
 */
#include "ui/helpdialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString plainText(const QAction& action)
{
    QString text = action.text();
    // The lookahead drops every ampersand not followed by another, so "&File" becomes "File" and
    // "A&&B" becomes "A&B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString mnemonicLetter(const QAction& action)
{
    // The mnemonic comes back as Alt plus a letter; rebuilding a sequence from the first key alone
    // drops the Alt, leaving just the letter. The result is empty when the text has no underlined
    // letter.
    const QKeySequence mnemonic = QKeySequence::mnemonic(action.text());
    return mnemonic.isEmpty() ? QString()
                              : QKeySequence(mnemonic[0].key()).toString(QKeySequence::NativeText);
}

// The underlined letters from the menu bar down to the item, once each has one.
QString keysOf(const QStringList& menuLetters, const QAction& item)
{
    // An item's own shortcut is listed in place of any path through the menus.
    if (!item.shortcut().isEmpty())
        return item.shortcut().toString(QKeySequence::NativeText);
    const QString itemKey = mnemonicLetter(item);
    // A menu on the path without an underlined letter holds an empty string, and then no Alt path
    // can be written, so the keys stay empty.
    if (itemKey.isEmpty() || menuLetters.contains(QString()))
        return {};
    // Menu letters {"V", "L"} and item letter "N" give "Alt+V, L, N".
    return QStringLiteral("Alt+%1, %2").arg(menuLetters.join(QStringLiteral(", ")), itemKey);
}

void addMenuRows(const QMenu& menu, const QString& prefix, const QStringList& menuLetters,
                 int depth, QList<ShortcutRow>& rows)
{
    for (const QAction* item : menu.actions()) {
        // Separators and hidden items get no row.
        if (item->isSeparator() || !item->isVisible())
            continue;
        // A submenu's own row is added before its items, which follow without a prefix, one level
        // deeper, with its letter appended to the path.
        rows.append({prefix + plainText(*item), keysOf(menuLetters, *item), depth});
        if (const QMenu* submenu = item->menu())
            addMenuRows(*submenu, {}, menuLetters + QStringList{mnemonicLetter(*item)}, depth + 1,
                        rows);
    }
}

QDialog* createDialog(const QString& title, const QString& name, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setAccessibleName(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void addCloseButton(QDialog* dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace

QList<ShortcutRow> shortcutRows(const QMenuBar& menuBar)
{
    QList<ShortcutRow> rows;
    // Only bar entries that open a menu give rows; the entry's text becomes the prefix of its
    // items at depth 0.
    for (const QAction* menuAction : menuBar.actions())
        if (const QMenu* menu = menuAction->menu())
            addMenuRows(*menu, plainText(*menuAction) + QStringLiteral(" > "),
                        {mnemonicLetter(*menuAction)}, 0, rows);
    return rows;
}

QDialog* createShortcutsDialog(const QMenuBar& menuBar, QWidget* parent)
{
    QDialog* dialog =
        createDialog(QDialog::tr("Keyboard shortcuts"), QStringLiteral("shortcutsDialog"), parent);
    const QList<ShortcutRow> rows = shortcutRows(menuBar);
    // The row count is fixed from the collected rows before the cells are filled.
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, dialog);
    table->setObjectName(QStringLiteral("shortcutsTable"));
    table->setAccessibleName(QDialog::tr("Keyboard shortcuts"));
    table->setHorizontalHeaderLabels({QDialog::tr("Command"), QDialog::tr("Keys")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int row = 0; row < rows.size(); ++row) {
        // Indented under the submenu they belong to.
        const QString indent(4 * rows[row].depth, u' ');
        table->setItem(row, 0, new QTableWidgetItem(indent + rows[row].command));
        table->setItem(row, 1, new QTableWidgetItem(rows[row].keys));
    }
    table->resizeColumnsToContents();
    // Wide enough that no command is cut; the keys column takes what is left.
    table->setMinimumWidth(table->horizontalHeader()->length() + 4 * table->frameWidth() +
                           table->verticalScrollBar()->sizeHint().width());
    table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(table);
    addCloseButton(dialog, layout);
    return dialog;
}

QDialog* createAboutDialog(const QString& version, const QString& dataDir, QWidget* parent)
{
    QDialog* dialog =
        createDialog(QDialog::tr("About Tavrin"), QStringLiteral("aboutDialog"), parent);
    auto* text = new QLabel(dialog);
    text->setObjectName(QStringLiteral("aboutLabel"));
    // Plain text, so the version and directory are shown exactly as passed even if they contain
    // markup characters.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setText(QDialog::tr("Tavrin %1\n\nFinds every way to play a chord on the guitar, "
                              "with the tones, melody and bass you choose.\n\nData directory: %2")
                      .arg(version, dataDir));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    addCloseButton(dialog, layout);
    return dialog;
}

} // namespace tavrin
