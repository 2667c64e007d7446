#include "ui/notifier.h"

#include <QApplication>
#include <QMessageBox>

namespace tavrin {

void SystemNotifier::showMessage(const QString& text)
{
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
}

void SystemNotifier::beep() { QApplication::beep(); }

} // namespace tavrin
