#include "export/export.h"

#include <QGuiApplication>
#include <QString>

namespace tavrin {

namespace {

QtMessageHandler shownMessages = nullptr;

// Pictures are drawn outside any desktop session, where Qt warns that it has
// no runtime directory; that says nothing about the picture, and a run that
// went well prints nothing. Every other message is shown as before.
void withoutRuntimeDirectoryWarnings(QtMsgType type, const QMessageLogContext& context,
                                     const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")) &&
        (message.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
         message.contains(QLatin1String("runtime directory"))))
        return;
    shownMessages(type, context, message);
}

} // namespace

std::unique_ptr<QGuiApplication> makeOffscreenGuiApplication()
{
    // QGuiApplication keeps argc and argv by reference for its whole life.
    static int argc = 3;
    static char program[] = "tavrin";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {program, platformOption, platform, nullptr};
    if (!shownMessages)
        shownMessages = qInstallMessageHandler(withoutRuntimeDirectoryWarnings);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace tavrin
