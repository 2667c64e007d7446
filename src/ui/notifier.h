#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

namespace tavrin {

// The two ways the program tells the user something outside its window: a
// modal message and the system beep. The window receives one, so tests can
// count the calls without a dialog blocking them.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void showMessage(const QString& text) = 0;
    virtual void beep() = 0;
};

// The real thing: a modal message box and the desktop's bell.
class SystemNotifier : public Notifier {
public:
    void showMessage(const QString& text) override;
    void beep() override;
};

// An error box whose text is wrapped, inside long words too, to fit the
// screen. Not yet shown.
std::unique_ptr<QMessageBox> createMessageBox(const QString& text);

} // namespace tavrin
