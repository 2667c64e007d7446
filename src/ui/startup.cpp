/*
 * Loads the data tables from dataDir and builds the main window from them. When loading fails, the
 * error goes to the notifier and the caller receives null.
 */
#include "ui/startup.h"

namespace tavrin {

std::unique_ptr<MainWindow> createMainWindow(const std::filesystem::path& dataDir,
                                             Notifier& notifier, Preferences& preferences,
                                             SoundOutput& sound)
{
    LoadResult loaded = loadTables(dataDir);
    if (!loaded.tables) {
        notifier.showMessage(QString::fromStdString(loaded.error));
        return nullptr;
    }
    const WindowServices services{notifier, preferences, sound,
                                  QString::fromStdString(dataDir.string())};
    // The loaded tables are moved into the window, which owns them from then on.
    return std::make_unique<MainWindow>(std::move(*loaded.tables), services);
}

} // namespace tavrin
