// Tools > Progression…: the progression window, reading this window's
// settings, guitar and menus whenever it finds, draws or plays.

#include "ui/mainwindow.h"

#include "ui/controlspanel.h"
#include "ui/foundexports.h"
#include "ui/progressionwindow.h"
#include "ui/songitems.h"

#include <QAction>
#include <QMenu>

namespace tavrin {

// Each source except style and easeWeight is a lambda over this window, so the progression window
// reads the settings, guitar and menu choices current when it asks, not those at creation.
void MainWindow::addProgressionItem(QMenu* tools)
{
    ProgressionSources sources;
    sources.settings = [this] { return searchSettings(); };
    sources.boxStyle = [this] {
        return PathBoxStyle{m_session.guitar().leftHanded,
                            m_menuPreferences.dotLabels == DotLabels::Notes};
    };
    sources.strum = [this] { return m_menuPreferences.strum; };
    sources.liveResults = [this] { return m_menuPreferences.liveResults; };
    sources.desktop = [this]() -> Desktop& { return m_exports->desktop(); };
    sources.noteNames = [this] { return m_menuPreferences.noteNames; };
    // Exports share the main window's remembered folder, both ways.
    sources.exportFolder = [this] { return m_exports->dialogFolder(); };
    sources.saveExport = [this](const QString& fileName,
                                const std::function<std::string()>& bytes) {
        m_exports->saveExport(fileName, bytes);
    };
    // Copied once as the window's starting choice; later changes come back through rememberStyle,
    // which stores them in the remembered preferences.
    sources.style = m_menuPreferences.progressionStyle;
    sources.easeWeight = m_menuPreferences.easeWeight;
    // Guitar > Capo's own item, so that the menu ticks it.
    sources.chooseCapo = [this](int capo) {
        // The capo's number picks the Guitar menu's action by object name, so capo 2 looks for
        // actCapo_2; if no such action exists the request does nothing.
        const QString name = QStringLiteral("actCapo_") + QString::number(capo);
        if (auto* item = findChild<QAction*>(name))
            item->trigger();
    };
    sources.rememberStyle = [this](PlayingStyle style, int easeWeight) {
        m_remembered.set(&MenuPreferences::progressionStyle, style);
        m_remembered.set(&MenuPreferences::easeWeight, easeWeight);
    };
    m_progressionWindow = new ProgressionWindow(m_tables, std::move(sources), m_services.sound,
                                                m_services.notifier, this);
    // Registered together with the progression window, so each change of the controls' settings
    // reaches settingsChanged there.
    m_controls->onSettingsChange(m_progressionWindow,
                                 [this] { m_progressionWindow->settingsChanged(); });
    m_songs->setProgressionWindow(*m_progressionWindow);
    QAction* item = addMenuItem(tools, "actProgression", tr("&Progression…"));
    connect(item, &QAction::triggered, this, &MainWindow::showProgressionWindow);
    QAction* suggest = addMenuItem(tools, "actSuggestCapo", tr("Suggest &capo…"));
    connect(suggest, &QAction::triggered, this, [this] {
        showProgressionWindow();
        m_progressionWindow->suggestCapo();
    });
}

void MainWindow::showProgressionWindow()
{
    // Raising and activating as well as showing brings an already open window that lies behind
    // others to the front with the keyboard focus.
    m_progressionWindow->show();
    m_progressionWindow->raise();
    m_progressionWindow->activateWindow();
}

// Edit > Transpose Up and Down move the progression window's chords.
void MainWindow::addTransposeItems(QMenu* edit)
{
    // The lambdas read m_progressionWindow only when triggered: createMenus builds the Edit menu
    // before Tools, so this pointer is not yet set when these items are made.
    connect(addMenuItem(edit, "actTransposeUp", tr("Transpose &Up")), &QAction::triggered, this,
            [this] { m_progressionWindow->transpose(1); });
    connect(addMenuItem(edit, "actTransposeDown", tr("Transpose &Down")), &QAction::triggered, this,
            [this] { m_progressionWindow->transpose(-1); });
}

} // namespace tavrin
