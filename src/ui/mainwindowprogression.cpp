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
    sources.style = m_menuPreferences.progressionStyle;
    sources.easeWeight = m_menuPreferences.easeWeight;
    sources.rememberStyle = [this](PlayingStyle style, int easeWeight) {
        m_remembered.set(&MenuPreferences::progressionStyle, style);
        m_remembered.set(&MenuPreferences::easeWeight, easeWeight);
    };
    m_progressionWindow = new ProgressionWindow(m_tables, std::move(sources), m_services.sound,
                                                m_services.notifier, this);
    m_controls->onSettingsChange(m_progressionWindow,
                                 [this] { m_progressionWindow->settingsChanged(); });
    m_songs->setProgressionWindow(*m_progressionWindow);
    QAction* item = addMenuItem(tools, "actProgression", tr("&Progression…"));
    connect(item, &QAction::triggered, m_progressionWindow, [this] {
        m_progressionWindow->show();
        m_progressionWindow->raise();
        m_progressionWindow->activateWindow();
    });
}

} // namespace tavrin
