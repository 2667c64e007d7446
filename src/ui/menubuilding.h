#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tavrin {

// A menu of the bar or a submenu, with its object name for tests and, as
// its accessible name, its title without the "&".
QMenu* addNamedMenu(QMenuBar& bar, const char* name, const QString& title);
QMenu* addNamedMenu(QMenu& parent, const char* name, const QString& title);

// An item of `menu` whose shortcut works anywhere in `window`, even with the
// menu closed. Its text, without the "&", is also its accessible name.
QAction* addMenuItem(QWidget& window, QMenu* menu, const char* name, const QString& text,
                     const QKeySequence& shortcut = {});

} // namespace tavrin
