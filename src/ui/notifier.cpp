#include "ui/notifier.h"

#include "ui/captionfit.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace tavrin {

namespace {

// Wide enough for a data-file message on one or two lines, and always well
// inside the screen, beside the box's icon and margins.
constexpr int LineCharacters = 80;

} // namespace

std::unique_ptr<QMessageBox> createMessageBox(const QString& text)
{
    // Titled with the program's name as users know it, not its file name.
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Critical, QCoreApplication::translate("tavrin::Notifier", "Tavrin"),
        QString());
    box->setObjectName(QStringLiteral("msgError"));
    box->setAccessibleName(QMessageBox::tr("Error"));
    box->setTextFormat(Qt::PlainText);
    const QFontMetrics metrics = box->fontMetrics();
    const int screenWidth = box->screen()->availableGeometry().width();
    const int width = std::min(LineCharacters * metrics.averageCharWidth(), screenWidth / 2);
    box->setText(wrapAnywhere(text, metrics, width));
    return box;
}

void SystemNotifier::showMessage(const QString& text) { createMessageBox(text)->exec(); }

void SystemNotifier::beep() { QApplication::beep(); }

} // namespace tavrin
