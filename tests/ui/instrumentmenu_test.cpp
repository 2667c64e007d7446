// Other instruments in the window: the Tuning menu by string count, the
// board and list of each, Allow unisons and the muting set a string count
// has. The shipped tables, copied beside the test, hold them all.
#include "windowdriver.h"

#include "session/tables.h"

#include <QCoreApplication>
#include <QMenu>

using namespace tavrin;

// Registering MenuPreferences lets it serve as a data column in
// rememberedUnisonsBelongToTheRememberedTuning.
Q_DECLARE_METATYPE(tavrin::MenuPreferences)

namespace {

// Windows here load from the test executable's own directory.
QString dataDir() { return QCoreApplication::applicationDirPath(); }

// The shipped tables are loaded once, on first use, and kept for the rest of the run.
const TuningStore& shippedTunings()
{
    static const Tables tables = *loadTables(dataDir().toStdString()).tables;
    return tables.tunings;
}

// Menu item names follow each tuning's index in the shipped store, so looking the tuning up by
// name keeps the tests free of fixed positions.
QString tuningItem(const char* name)
{
    return QStringLiteral("actTuning_%1").arg(*shippedTunings().find(name));
}

// Runs of spaces count as one separator, so "x 3 2 0 1 0" has 6 fields.
int fieldCount(const QString& line)
{
    return static_cast<int>(line.split(u' ', Qt::SkipEmptyParts).size());
}

} // namespace

class InstrumentMenuTest : public QObject {
    Q_OBJECT

private slots:
    void tuningMenuGroupsTheTuningsByStringCount();
    void choosingAnInstrumentSearchesAndDrawsItsStrings_data();
    void choosingAnInstrumentSearchesAndDrawsItsStrings();
    void unisonsFollowEachTuningChoiceThenThePlayer();
    void rememberedUnisonsBelongToTheRememberedTuning_data();
    void rememberedUnisonsBelongToTheRememberedTuning();
    void standardMutingIsGreyedWithoutItsFile_data();
    void standardMutingIsGreyedWithoutItsFile();
};

void InstrumentMenuTest::tuningMenuGroupsTheTuningsByStringCount()
{
    const auto w = WindowDriver::shown(dataDir());
    const auto* tuningMenu = w->window->findChild<QMenu*>(QStringLiteral("menuTuning"));
    QVERIFY(tuningMenu);
    QStringList groups;
    // Only items that open a submenu count as groups, and each group is named by the submenu's
    // accessible name.
    for (const QAction* item : tuningMenu->actions())
        if (item->menu())
            groups << item->menu()->accessibleName();
    // The groups appear in this order: six strings first, then seven, four and five.
    QCOMPARE(groups, (QStringList{"Six strings", "Seven strings", "Four strings", "Five strings"}));
    // Every shipped tuning's item must sit in the submenu menuStrings_N, where N is that tuning's
    // string count.
    for (std::size_t i = 0; i < shippedTunings().size(); ++i) {
        const QAction* item = w->action(QStringLiteral("actTuning_%1").arg(i));
        const auto* group = w->window->findChild<QMenu*>(
            QStringLiteral("menuStrings_%1").arg(shippedTunings().stringCount(i)));
        QVERIFY2(group && group->actions().contains(item), qPrintable(item->text()));
    }
}

void InstrumentMenuTest::choosingAnInstrumentSearchesAndDrawsItsStrings_data()
{
    QTest::addColumn<QString>("tuning");
    QTest::addColumn<int>("strings");
    QTest::newRow("ukulele") << tuningItem("Ukulele") << 4;
    QTest::newRow("five-string bass") << tuningItem("Bass 5-string") << 5;
    QTest::newRow("seven strings") << tuningItem("7-string") << 7;
    // The last row returns to standard and expects the guitar's string count.
    QTest::newRow("back to standard") << QStringLiteral("actTuning_0") << GuitarStringCount;
}

// The window keeps its size; the list writes a field a string.
void InstrumentMenuTest::choosingAnInstrumentSearchesAndDrawsItsStrings()
{
    QFETCH(QString, tuning);
    QFETCH(int, strings);
    const auto w = WindowDriver::shown(dataDir());
    const QSize size = w->window->size();
    // Mandolin is chosen first, so every row, including the return to standard, is a change from
    // another instrument.
    w->action(tuningItem("Mandolin"))->trigger();
    w->action(tuning)->trigger();
    QVERIFY(w->action(tuning)->isChecked());
    QCOMPARE(w->window->instrument().stringCount(), strings);
    w->click(QStringLiteral("doublingOn"));
    w->find();
    const QStringList lines = w->foundLines();
    QVERIFY(!lines.isEmpty());
    // Each found line has one field per string of the chosen instrument.
    for (const QString& line : lines)
        QCOMPARE(fieldCount(line), strings);
    QCOMPARE(w->window->size(), size);
}

void InstrumentMenuTest::unisonsFollowEachTuningChoiceThenThePlayer()
{
    const auto w = WindowDriver::shown(dataDir());
    QAction* unisons = w->action(QStringLiteral("actAllowUnisons"));
    QVERIFY(unisons->isCheckable());
    // Standard tuning starts with unisons off, both in the menu and in the search settings.
    QVERIFY(!unisons->isChecked());
    QVERIFY(!w->window->searchSettings().allowUnisons);

    w->action(tuningItem("Ukulele"))->trigger();
    // Choosing Ukulele turns unisons on by itself, in the settings and in the stored preferences.
    QVERIFY2(unisons->isChecked(), "a re-entrant tuning");
    QVERIFY(w->window->searchSettings().allowUnisons);
    QVERIFY(w->preferences.stored.allowUnisons);

    w->find();
    // The player's own choice turns unisons off again, and since it changes the search the results
    // are marked out of date.
    unisons->trigger();
    QVERIFY(!w->window->searchSettings().allowUnisons);
    QVERIFY(!w->preferences.stored.allowUnisons);
    QCOMPARE(w->status(), QStringLiteral("Press Find! to update"));

    w->action(tuningItem("Ukulele low G"))->trigger();
    QVERIFY2(!unisons->isChecked(), "low G is not re-entrant");
    unisons->trigger();
    QVERIFY(w->window->searchSettings().allowUnisons);
    // The player turned unisons on under low G, but the next tuning choice sets the value again
    // and stores it off.
    w->action(tuningItem("Drop D"))->trigger();
    QVERIFY2(!unisons->isChecked(), "each tuning choice sets it again");
    QVERIFY(!w->preferences.stored.allowUnisons);
}

void InstrumentMenuTest::rememberedUnisonsBelongToTheRememberedTuning_data()
{
    QTest::addColumn<MenuPreferences>("remembered");
    QTest::addColumn<bool>("allowed");
    // The remembered flag is kept with its remembered tuning, even when it differs from what
    // choosing that tuning would set.
    QTest::newRow("ukulele, the player's off")
        << MenuPreferences{.tuning = "Ukulele", .allowUnisons = false} << false;
    QTest::newRow("DADGAD, the player's on")
        << MenuPreferences{.tuning = "DADGAD", .allowUnisons = true} << true;
    // When the remembered tuning is missing, Standard's own off state wins over the remembered on.
    QTest::newRow("a vanished tuning gives Standard's")
        << MenuPreferences{.tuning = "Nashville", .allowUnisons = true} << false;
}

void InstrumentMenuTest::rememberedUnisonsBelongToTheRememberedTuning()
{
    QFETCH(MenuPreferences, remembered);
    QFETCH(bool, allowed);
    const auto w = WindowDriver::shown(dataDir(), remembered);
    QCOMPARE(w->action(QStringLiteral("actAllowUnisons"))->isChecked(), allowed);
    QCOMPARE(w->window->searchSettings().allowUnisons, allowed);
}

void InstrumentMenuTest::standardMutingIsGreyedWithoutItsFile_data()
{
    QTest::addColumn<QString>("tuning");
    // hasSet says whether a muting set exists for the tuning's string count.
    QTest::addColumn<bool>("hasSet");
    QTest::newRow("ukulele: muting-4.txt") << tuningItem("Ukulele") << true;
    QTest::newRow("seven strings: muting-7.txt") << tuningItem("7-string") << true;
    QTest::newRow("five strings: none") << tuningItem("Bass 5-string") << false;
}

// Without a set the search takes any pattern and the buttons say so; the
// player's Standard comes back with a tuning that has one.
void InstrumentMenuTest::standardMutingIsGreyedWithoutItsFile()
{
    QFETCH(QString, tuning);
    QFETCH(bool, hasSet);
    const auto w = WindowDriver::shown(dataDir());
    const auto* standard = w->control<QRadioButton>(QStringLiteral("standardMuting"));
    const auto* any = w->control<QRadioButton>(QStringLiteral("anyMuting"));
    w->action(tuning)->trigger();
    QCOMPARE(standard->isEnabled(), hasSet);
    // With a set the standard muting button is checked. Without one, the any-muting button takes
    // over.
    QCOMPARE(standard->isChecked(), hasSet);
    QCOMPARE(any->isChecked(), !hasSet);
    QCOMPARE(w->window->searchSettings().standardMuting, hasSet);
    // The tooltip names the missing muting-5.txt only when there is no set.
    QCOMPARE(standard->toolTip().contains(QStringLiteral("muting-5.txt")), !hasSet);
    // Returning to standard restores standard muting as the player's choice.
    w->action(QStringLiteral("actTuning_0"))->trigger();
    QVERIFY(standard->isEnabled());
    QVERIFY(standard->isChecked());
    QVERIFY(w->window->searchSettings().standardMuting);
}

QTEST_MAIN(InstrumentMenuTest)
#include "instrumentmenu_test.moc"
