#include "data/datadir.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrin.Tavrin"));
    tavrin::SystemNotifier notifier;
    tavrin::SettingsPreferences preferences;
    tavrin::QtSoundOutput sound;
    const auto window = tavrin::createMainWindow(tavrin::dataDirectory(tavrin::programDirectory()),
                                                 notifier, preferences, sound);
    if (!window)
        return EXIT_FAILURE;
    window->show();
    return app.exec();
}
