#include "ui/startup.h"

namespace tavrin {

std::unique_ptr<MainWindow> createMainWindow(const std::filesystem::path& dataDir,
                                             Notifier& notifier)
{
    LoadResult loaded = loadTables(dataDir);
    if (!loaded.tables) {
        notifier.showMessage(QString::fromStdString(loaded.error));
        return nullptr;
    }
    return std::make_unique<MainWindow>(std::move(*loaded.tables), notifier);
}

} // namespace tavrin
