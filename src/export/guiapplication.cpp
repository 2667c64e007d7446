#include "export/export.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>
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
    // Kept to the end of the run, as pictures may be drawn at any time, and
    // then destroyed so that the font libraries release what they hold.
    static const std::unique_ptr<QGuiApplication> application =
        std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace tavrin
