// The window as a screen reader reads it: through the accessibility
// interfaces Qt hands to the desktop's accessibility bus.

#include "windowdriver.h"

#include <QAccessible>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace tavrin;

namespace {

// UI fixture directory, taken from a build-time definition.
const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);

// Returns an empty string when Qt provides no accessible interface, which the emptiness checks
// then treat as an unnamed control.
QString spokenName(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// Like spokenName, but reads the description that a screen reader speaks after the name.
QString spokenDescription(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Description) : QString();
}

// Matching is by class name through the meta-object, so subclasses of these classes count too; the
// fretboard is given with its namespace because inherits compares qualified names.
bool isInteractive(const QWidget* widget)
{
    return widget->inherits("QAbstractButton") || widget->inherits("QAbstractItemView") ||
           widget->inherits("QGroupBox") || widget->inherits("QMenu") ||
           widget->inherits("tavrin::FretboardView");
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasADistinctName();
    void controlsAreNamedInWords_data();
    void controlsAreNamedInWords();
    void menuItemsAreNamed();
    void searchIsAnnouncedAndBoardDescribed();
};

void AccessibilityTest::everyControlHasADistinctName()
{
    const auto w = WindowDriver::shown(FixtureDir);
    // Names only have to differ among children of the same parent widget, so the lists are keyed
    // by parentWidget.
    QHash<QWidget*, QStringList> namesByParent;
    int checked = 0;
    for (QWidget* widget : w->window->findChildren<QWidget*>()) {
        if (!isInteractive(widget))
            continue;
        const QString name = spokenName(widget);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName()));
        QStringList& siblings = namesByParent[widget->parentWidget()];
        QVERIFY2(!siblings.contains(name), qPrintable(widget->objectName() + ": " + name));
        siblings << name;
        ++checked;
    }
    // 12 + 12 tones, 26 melody and bass, 11 options, 4 filters, Find, 3 lists,
    // 9 frames, the fretboard and the menus.
    QVERIFY2(checked >= 79, qPrintable(QString::number(checked)));
}

// Each row gives a control's object name, its expected spoken name, and whether its tooltip must
// equal that name.
void AccessibilityTest::controlsAreNamedInWords_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tooltip");

    QTest::newRow("essential box") << "essential_4"
                                   << "Essential: major 3rd" << true;
    QTest::newRow("melody note") << "melodyNote_7"
                                 << "Melody note: 5" << true;
    QTest::newRow("melody any") << "melodyNote_12"
                                << "Melody note: any" << true;
    QTest::newRow("bass any") << "bass_12"
                              << "Bass: any" << true;
    QTest::newRow("bass tone") << "bass_0"
                               << "Bass: Root" << true;
    QTest::newRow("melody string") << "melodyString_4"
                                   << "Melody string 4 (D)" << true;
    QTest::newRow("first melody string") << "melodyString_1"
                                         << "Melody string 1 (E)" << true;
    QTest::newRow("any melody string") << "melodyString_0"
                                       << "Melody string: any" << true;
    QTest::newRow("key list") << "keyList"
                              << "Root" << false;
    QTest::newRow("chord list") << "chordList"
                                << "Chord" << false;
    QTest::newRow("found list") << "foundList"
                                << "Voicings" << false;
    QTest::newRow("captioned group") << "intervalFilterFrame"
                                     << "Interval Filters" << false;
    QTest::newRow("group under a label") << "essentialFrame"
                                         << "Essential tones" << false;
    // This tone box is named by its visible caption, so its tooltip is not checked.
    QTest::newRow("tone box by its caption") << "tone_3"
                                             << "minor 3rd/#9" << false;
    QTest::newRow("fretboard") << "fretboard"
                               << "Fretboard" << false;
}

void AccessibilityTest::controlsAreNamedInWords()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(bool, tooltip);

    const auto w = WindowDriver::shown(FixtureDir);
    QWidget* widget = w->control(control);
    QCOMPARE(spokenName(widget), name);
    if (tooltip)
        QCOMPARE(widget->toolTip(), name);
}

// Each menu's accessible children must match its actions one to one, each with a non-empty name.
void AccessibilityTest::menuItemsAreNamed()
{
    const auto w = WindowDriver::shown(FixtureDir);
    for (QMenu* menu : w->window->findChildren<QMenu*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(face);
        QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(menu->objectName()));
        // A mismatch here means some action has no accessible child or the interface has extra
        // children.
        QCOMPARE(face->childCount(), menu->actions().size());
        for (int i = 0; i < face->childCount(); ++i)
            QVERIFY2(!face->child(i)->text(QAccessible::Name).isEmpty(),
                     qPrintable(menu->objectName()));
        // An item that opens a dialog ends in one ellipsis character.
        for (const QAction* item : menu->actions())
            QVERIFY2(!item->text().contains(QStringLiteral("..")), qPrintable(item->text()));
    }
}

void AccessibilityTest::searchIsAnnouncedAndBoardDescribed()
{
    const auto w = WindowDriver::shown(FixtureDir);
    QWidget* board = w->control("fretboard");
    // Before any search the board has no voicing to describe and reports the Graphic role.
    QCOMPARE(spokenDescription(board), QStringLiteral("no voicing"));
    QCOMPARE(QAccessible::queryAccessibleInterface(board)->role(), QAccessible::Graphic);

    // The status label is announced by its name; the found list carries the
    // count as its description.
    w->find();
    QObject* status = w->control("foundLabel");
    QCOMPARE(spokenName(status), w->status());
    // The count appears twice: as the status label's name and as the found list's description.
    QCOMPARE(spokenDescription(w->foundList()), w->status());
    QCOMPARE(spokenDescription(board),
             QStringLiteral("x x x 0 1 0: string 3 open G, string 2 fret 1 C, string 1 open E; "
                            "muted: 6, 5, 4"));
    // Each line the user moves to is described in turn.
    QTest::keyClick(w->foundList(), Qt::Key_Down);
    // After moving down, the description starts with the second found line, trimmed and followed
    // by a colon.
    QVERIFY(spokenDescription(board).startsWith(w->foundLines().at(1).trimmed() + u':'));

    // Changing a tone selection makes the status ask for a new search instead of keeping the old
    // count.
    w->click("tone_2");
    QCOMPARE(spokenName(status), QStringLiteral("Press Find! to update"));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
