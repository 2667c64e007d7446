#pragma once

#include <QList>
#include <QString>

class QDialog;
class QMenuBar;
class QWidget;

namespace tavrin {

// One menu item and the keys that reach it.
struct ShortcutRow {
    // "File > Quit" for an item of a menu of the bar; a submenu's own row is
    // "Guitar > Capo", and its items follow it with their own text ("None").
    QString command;
    QString keys;  // "Ctrl+Q", or "Alt+V, L" through the menus' underlined letters
    int depth = 0; // 1 for an item of a submenu, 2 for one of a submenu's submenu
};

// Read from the menu bar itself, so every item a menu gains is listed, each
// submenu's items after it.
QList<ShortcutRow> shortcutRows(const QMenuBar& menuBar);

// Not yet shown; deleted when closed.
QDialog* createShortcutsDialog(const QMenuBar& menuBar, QWidget* parent);
QDialog* createAboutDialog(const QString& version, const QString& dataDir, QWidget* parent);

} // namespace tavrin
