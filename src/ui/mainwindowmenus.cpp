// The menu bar: File, Edit, Guitar, View, Sound, Tools, Help, each menu built
// by its own helper. An item is one addMenuItem() line; a remembered choice is
// one more member of MenuPreferences and a row of
// preferenceFields().

#include "ui/mainwindow.h"

#include "tavrin/version.h"
#include "ui/foundexports.h"
#include "ui/helpdialogs.h"
#include "ui/menubuilding.h"
#include "ui/songitems.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

namespace tavrin {

void MainWindow::createMenus()
{
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setAccessibleName(tr("Menu bar"));
    createFileMenu();
    createEditMenu();
    createGuitarMenu();
    createViewMenu();
    createSoundMenu();
    createToolsMenu();
    createHelpMenu();
}

// The button and menu the bar shows for menus that do not fit a narrow
// window; the bar builds them when it is first laid out.
void MainWindow::nameMenuBarExtension()
{
    for (QToolButton* more : menuBar()->findChildren<QToolButton*>())
        more->setAccessibleName(tr("More menus"));
    for (QMenu* more : menuBar()->findChildren<QMenu*>())
        if (more->accessibleName().isEmpty() && more->title().isEmpty())
            more->setAccessibleName(tr("Menus that do not fit"));
}

QAction* MainWindow::addMenuItem(QMenu* menu, const char* name, const QString& text,
                                 const QKeySequence& shortcut)
{
    return tavrin::addMenuItem(*this, menu, name, text, shortcut);
}

void MainWindow::createFileMenu()
{
    QMenu* file = addNamedMenu(*menuBar(), "menuFile", tr("&File"));
    m_songs->addFileItems(file);
    m_exports->addFileItems(file);
    QAction* quit = addMenuItem(file, "actQuit", tr("&Quit"), QKeySequence(tr("Ctrl+Q")));
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::createEditMenu()
{
    QMenu* edit = addNamedMenu(*menuBar(), "menuEdit", tr("&Edit"));
    m_exports->addCopyItem(edit);
    m_songs->addCopyItem(edit);
    addChordSymbolItem(edit);
    addNoteNamesMenu(edit);
    addTransposeItems(edit);
}

void MainWindow::createViewMenu()
{
    QMenu* view = addNamedMenu(*menuBar(), "menuView", tr("&View"));
    m_liveResultsAction = addMenuItem(view, "actLiveResults", tr("&Live results"));
    m_liveResultsAction->setCheckable(true);
    m_liveResultsAction->setChecked(m_menuPreferences.liveResults);
    connect(m_liveResultsAction, &QAction::toggled, this, &MainWindow::setLiveResults);
    addOrderAndLabelItems(view);
    connect(addMenuItem(view, "actRuleFunnel", tr("Rule &funnel…")), &QAction::triggered, this,
            &MainWindow::showRuleFunnel);
}

void MainWindow::createHelpMenu()
{
    QMenu* help = addNamedMenu(*menuBar(), "menuHelp", tr("&Help"));
    connect(addMenuItem(help, "actShortcuts", tr("&Keyboard shortcuts")), &QAction::triggered, this,
            &MainWindow::showShortcuts);
    connect(addMenuItem(help, "actAbout", tr("&About Tavrin")), &QAction::triggered, this,
            &MainWindow::showAbout);
}

// Turning live results on answers the settings on screen at once.
void MainWindow::setLiveResults(bool on)
{
    m_remembered.set(&MenuPreferences::liveResults, on);
    if (on)
        m_liveSearch->start();
}

void MainWindow::showShortcuts() { createShortcutsDialog(*menuBar(), this)->open(); }

void MainWindow::showAbout()
{
    createAboutDialog(QString::fromLatin1(TavrinVersion), m_services.dataDir, this)->open();
}

} // namespace tavrin
