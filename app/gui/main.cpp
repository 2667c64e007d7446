/*
 * Runs as a sound player when the only argument is the player argument, otherwise as the main
 * window with notifications, stored settings and a sound output given this executable's path.
 */
#include "data/datadir.h"
#include "ui/startup.h"

#include <QApplication>

#include <cstring>

int main(int argc, char** argv)
{
    // The player needs no widgets, so a QCoreApplication is enough.
    if (argc == 2 && std::strcmp(argv[1], tavrin::QtSoundOutput::PlayerArgument) == 0) {
        QCoreApplication player(argc, argv);
        return tavrin::runSoundPlayer();
    }
    QApplication app(argc, argv);
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrin.Tavrin"));
    tavrin::SystemNotifier notifier;
    tavrin::SettingsPreferences preferences;
    tavrin::QtSoundOutput sound(QCoreApplication::applicationFilePath());
    const auto window = tavrin::createMainWindow(tavrin::dataDirectory(tavrin::programDirectory()),
                                                 notifier, preferences, sound);
    if (!window)
        return EXIT_FAILURE;
    window->show();
    return app.exec();
}
