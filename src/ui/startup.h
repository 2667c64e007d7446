#pragma once

#include "ui/mainwindow.h"

#include <filesystem>
#include <memory>

namespace tavrin {

// Reads the tables from `dataDir` and builds the window with the first key
// and chord selected, not yet shown. When a data file is wrong, shows its
// message and returns null: no window is ever built half-filled.
std::unique_ptr<MainWindow> createMainWindow(const std::filesystem::path& dataDir,
                                             Notifier& notifier, Preferences& preferences,
                                             SoundOutput& sound);

} // namespace tavrin
