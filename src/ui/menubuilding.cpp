/*
 * Gives each menu and menu item an object name and each menu an accessible name from its title.
 * Each item is also attached to the window, so its shortcut works there.
 */
#include "ui/menubuilding.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tavrin {

namespace {

QMenu* named(QMenu* menu, const char* name, const QString& title)
{
    menu->setObjectName(QLatin1String(name));
    // Every & is removed, so "&File" becomes "File".
    menu->setAccessibleName(QString(title).remove(u'&'));
    return menu;
}

} // namespace

QMenu* addNamedMenu(QMenuBar& bar, const char* name, const QString& title)
{
    return named(bar.addMenu(title), name, title);
}

QMenu* addNamedMenu(QMenu& parent, const char* name, const QString& title)
{
    return named(parent.addMenu(title), name, title);
}

QAction* addMenuItem(QWidget& window, QMenu* menu, const char* name, const QString& text,
                     const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // WindowShortcut together with addAction on the window keeps the shortcut live while the menu
    // is closed; an empty sequence sets none.
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

} // namespace tavrin
