#pragma once

#include <QString>

class QMenu;
class QMenuBar;

namespace tavrin {

// A menu of the bar or a submenu, with its object name for tests and, as
// its accessible name, its title without the "&".
QMenu* addNamedMenu(QMenuBar& bar, const char* name, const QString& title);
QMenu* addNamedMenu(QMenu& parent, const char* name, const QString& title);

} // namespace tavrin
