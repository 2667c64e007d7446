// The window driven from the keyboard alone.

#include "windowdriver.h"

#include <QTest>

using namespace tavrin;

namespace {

// Directory named by the build-time macro TAVRIN_UI_FIXTURES; each test opens a new window from
// it, so beep counts and focus start fresh.
const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void enterPressesOnlyAFocusedFind_data();
    void enterPressesOnlyAFocusedFind();
    void tabEntersOptionGroupAtCheckedButton_data();
    void tabEntersOptionGroupAtCheckedButton();
    void menuShortcutsWorkFromAnyControl();
};

// Columns: the objectName of the control given the focus, the Qt key code stored as an int,
// whether Ctrl is held, and whether a search is expected. Plain Return or Enter searches only from
// Find and the key and chord lists; on a tone box, an option or a filter it needs Ctrl.
void KeyboardTest::enterPressesOnlyAFocusedFind_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("searches");

    QTest::newRow("Return on Find") << "findButton" << int(Qt::Key_Return) << false << true;
    QTest::newRow("keypad Enter on Find") << "findButton" << int(Qt::Key_Enter) << false << true;
    QTest::newRow("Return on the key list") << "keyList" << int(Qt::Key_Return) << false << true;
    QTest::newRow("keypad Enter on the chord list")
        << "chordList" << int(Qt::Key_Enter) << false << true;
    QTest::newRow("Return on a tone box") << "tone_0" << int(Qt::Key_Return) << false << false;
    QTest::newRow("Return on an option") << "normalSpan" << int(Qt::Key_Return) << false << false;
    QTest::newRow("Return on a filter")
        << "intervalFilter_3" << int(Qt::Key_Return) << false << false;
    QTest::newRow("Ctrl+Return on a tone box") << "tone_0" << int(Qt::Key_Return) << true << true;
    QTest::newRow("Ctrl+Return on the found list")
        << "foundList" << int(Qt::Key_Return) << true << true;
}

void KeyboardTest::enterPressesOnlyAFocusedFind()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, control);
    QFETCH(bool, searches);

    // A new window per row keeps the beep count at zero before the key press.
    const auto w = WindowDriver::shown(FixtureDir);
    QWidget* widget = w->control(focus);
    widget->setFocus();
    // Checks that the focus really moved, so the key is not tested on some other control.
    QCOMPARE(w->focusName(), focus);
    // Qt::Key_Enter is the keypad key, so it is sent with KeypadModifier as a real keypad press
    // carries it; for example "keypad Enter on Find" sends Key_Enter with KeypadModifier only.
    Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    QTest::keyClick(widget, Qt::Key(key), modifiers);
    // A search shows up as exactly one beep and a non-empty found list; with no search both stay
    // at zero.
    QCOMPARE(w->notifier.beeps, searches ? 1 : 0);
    QCOMPARE(w->foundList()->model()->rowCount() > 0, searches);
}

// Each row: clicks made first, the control that has the focus, the key, and
// where the focus lands.
void KeyboardTest::tabEntersOptionGroupAtCheckedButton_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("lands");

    // Tab enters a radio group at its checked button, not its first one: with nothing clicked, the
    // melody column's checked button is melodyNote_12.
    QTest::newRow("Tab into the melody column lands on any")
        << QStringList{} << "essential_7" << false << "melodyNote_12";
    QTest::newRow("Tab into the melody column lands on the chosen tone")
        << QStringList{"melodyNote_4"} << "essential_7" << false << "melodyNote_4";
    QTest::newRow("Tab leaves the melody column for the bass column's choice")
        << QStringList{"bass_7"} << "melodyNote_12" << false << "bass_7";
    QTest::newRow("Tab leaves a two-button group at once")
        << QStringList{} << "normalSpan" << false << "doublingOff";
    QTest::newRow("Tab into a group whose second button is chosen")
        << QStringList{"wideSpan"} << "bass_12" << false << "wideSpan";
    QTest::newRow("Shift+Tab into the melody strings lands on the chosen one")
        << QStringList{"melodyString_3"} << "standardMuting" << true << "melodyString_3";
    QTest::newRow("Shift+Tab into doubling lands on On when chosen")
        << QStringList{"doublingOn"} << "melodyString_0" << true << "doublingOn";
    QTest::newRow("Tab from the last option goes on to the filters")
        << QStringList{"anyMuting"} << "anyMuting" << false << "intervalFilter_0";
}

void KeyboardTest::tabEntersOptionGroupAtCheckedButton()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, lands);

    // The clicks come first, so that the checked button in the target group differs from its
    // default.
    const auto w = WindowDriver::shown(FixtureDir);
    for (const QString& name : clicks)
        w->click(name);
    w->control(from)->setFocus();
    // Sent to the widget that actually holds the focus after setFocus; Shift+Tab arrives as
    // Key_Backtab with ShiftModifier.
    QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(w->focusName(), lands);
}

void KeyboardTest::menuShortcutsWorkFromAnyControl()
{
    const auto w = WindowDriver::shown(FixtureDir);
    // The focus is on a tone box, away from the menu bar, so a hidden window shows that Ctrl+Q
    // acts across the whole window.
    w->control("tone_0")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w->window->isVisible());
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
