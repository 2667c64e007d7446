#include "export/export.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <stdexcept>

namespace tavrin {

void ensureGuiApplication()
{
    QCoreApplication* running = QCoreApplication::instance();
    if (qobject_cast<QGuiApplication*>(running))
        return;
    if (running)
        throw std::logic_error("pictures need a QGuiApplication, not a QCoreApplication");
    // QGuiApplication keeps argc and argv by reference for its whole life.
    static int argc = 3;
    static char program[] = "tavrin";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {program, platformOption, platform, nullptr};
    // Kept to the end of the run: pictures may be drawn at any time.
    static QGuiApplication* const application = new QGuiApplication(argc, argv);
    (void)application;
}

} // namespace tavrin
