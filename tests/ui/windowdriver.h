/*
 * Test helpers that build the main window with fakes and drive it through its controls' object
 * names. FakeNotifier records messages and counts beeps instead of showing them, and
 * RememberedPreferences seeds the in-memory preferences with given menu choices. WindowDriver owns
 * these, a fake sound output and the window, and offers lookups and user-like clicks. Every lookup
 * stops the run with qFatal on a missing name, so a renamed control fails loudly instead of as a
 * null pointer.
 */
#pragma once

// Drives the window the way a user would: by the controls' names.

#include "fakesoundoutput.h"
#include "ui/fretboardview.h"
#include "ui/mainwindow.h"
#include "ui/startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace tavrin {

// Records what the window tells the user instead of showing it.
class FakeNotifier : public Notifier {
public:
    void showMessage(const QString& text) override { messages << text; }
    void beep() override { ++beeps; }

    QStringList messages;
    int beeps = 0;
};

// Menu choices kept in memory, as if read from a settings file.
class RememberedPreferences : public MemoryPreferences {
public:
    // Copies the given choices into stored before the window reads them.
    explicit RememberedPreferences(MenuPreferences remembered) { stored = remembered; }
};

class WindowDriver {
public:
    // window is declared last, so notifier, preferences and sound already exist when
    // createMainWindow receives them, and they outlive the window on destruction.
    explicit WindowDriver(const QString& dataDir, MenuPreferences remembered = {})
        : preferences(remembered),
          window(createMainWindow(dataDir.toStdString(), notifier, preferences, sound))
    {
    }

    // Built, shown and ready for keys.
    static std::unique_ptr<WindowDriver> shown(const QString& dataDir,
                                               MenuPreferences remembered = {})
    {
        auto w = std::make_unique<WindowDriver>(dataDir, remembered);
        // createMainWindow returns null when the tables fail to load.
        if (!w->window)
            qFatal("fixture tables did not load");
        w->window->show();
        w->window->activateWindow();
        // Waiting for activation lets key clicks sent right after reach the window.
        if (!QTest::qWaitForWindowActive(w->window.get()))
            qFatal("window not active");
        return w;
    }

    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        // findChild searches all descendants; a widget of that name but another type counts as
        // missing.
        T* widget = window->findChild<T*>(name);
        if (!widget)
            qFatal("no control named %s", qPrintable(name));
        return widget;
    }
    // Tones are numbered 0 to 11 in the names tone_0 to tone_11.
    QCheckBox* tone(int i) const { return control<QCheckBox>(QStringLiteral("tone_%1").arg(i)); }
    QCheckBox* essential(int i) const
    {
        return control<QCheckBox>(QStringLiteral("essential_%1").arg(i));
    }
    QRadioButton* melody(int i) const
    {
        return control<QRadioButton>(QStringLiteral("melodyNote_%1").arg(i));
    }
    QRadioButton* bass(int i) const
    {
        return control<QRadioButton>(QStringLiteral("bass_%1").arg(i));
    }
    QListView* foundList() const { return control<QListView>(QStringLiteral("foundList")); }
    QString status() const { return control<QLabel>(QStringLiteral("foundLabel"))->text(); }

    // Clicks a check box or option button; a disabled one ignores the click.
    void click(const QString& name) const
    {
        QAbstractButton* button = control<QAbstractButton>(name);
        // Presses 7 pixels from the left edge, halfway down, instead of at the centre that QTest
        // uses by default.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
    }
    void setChecked(const QString& name, bool checked) const
    {
        // Clicks only on a difference, so repeating it changes nothing; a disabled button keeps
        // its state.
        if (control<QAbstractButton>(name)->isChecked() != checked)
            click(name);
    }
    void selectChord(const QString& name) const
    {
        QListView* list = control<QListView>(QStringLiteral("chordList"));
        const QModelIndexList hits = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        if (hits.isEmpty())
            qFatal("no chord named %s", qPrintable(name));
        list->setCurrentIndex(hits.first());
    }
    void find() const
    {
        QTest::mouseClick(control<QPushButton>(QStringLiteral("findButton")), Qt::LeftButton);
    }
    // All twelve tones, none essential, in the wide window with doubling and
    // any muting: more shapes than one search lists.
    void choosePastTheLimit() const
    {
        for (int i = 0; i < 12; ++i) {
            // The tone is ticked before its essential box is set, since essential boxes are
            // enabled only for ticked tones.
            setChecked(QStringLiteral("tone_%1").arg(i), true);
            setChecked(QStringLiteral("essential_%1").arg(i), false);
        }
        click(QStringLiteral("wideSpan"));
        click(QStringLiteral("doublingOn"));
        click(QStringLiteral("anyMuting"));
    }

    QAction* action(const QString& name) const
    {
        auto* found = window->findChild<QAction*>(name);
        if (!found)
            qFatal("no menu item named %s", qPrintable(name));
        return found;
    }
    QString focusName() const
    {
        // Empty when no widget has focus.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    QStringList foundLines() const
    {
        QStringList lines;
        const QAbstractItemModel* model = foundList()->model();
        // Reads column 0 of every row, the text the list shows.
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }

    FakeNotifier notifier;
    RememberedPreferences preferences;
    testing::FakeSoundOutput sound;
    std::unique_ptr<MainWindow> window;
};

} // namespace tavrin
