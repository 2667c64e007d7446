#pragma once

#include <QList>
#include <QString>

class QDialog;
class QMenuBar;
class QWidget;

namespace tavrin {

// One menu item and the keys that reach it.
struct ShortcutRow {
    QString command; // "File > Quit"
    QString keys;    // "Ctrl+Q", or "Alt+V, L" through the menus' underlined letters
};

// Read from the menu bar itself, so every item a menu gains is listed.
QList<ShortcutRow> shortcutRows(const QMenuBar& menuBar);

// Not yet shown; deleted when closed.
QDialog* createShortcutsDialog(const QMenuBar& menuBar, QWidget* parent);
QDialog* createAboutDialog(const QString& version, const QString& dataDir, QWidget* parent);

} // namespace tavrin
