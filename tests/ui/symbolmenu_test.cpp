/*
 * Tests the chord-symbol dialog of the main window against the command-line find. Window wraps a
 * freshly shown WindowDriver over the tables beside the test and enters a symbol by pasting it
 * into the dialog's combo box and pressing OK. findSettings and findLines compute what find
 * resolves and lists for the same symbol from the same tables. The tests check matching settings,
 * errors that keep the dialog open and change nothing, the history of accepted symbols, stale or
 * live results, how the note-name menu decides the reading of H and B, and that this choice is
 * stored and restored.
 */
#include "windowdriver.h"

#include "cli/findcommand.h"
#include "shared/findrun.h"
#include "ui/symboldialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTest>

#include <sstream>

using namespace tavrin;

namespace {

// The shipped tables, copied beside the test.
QString dataDir() { return QCoreApplication::applicationDirPath(); }

// Each Window builds and shows a new main window; shown stops the run with qFatal if the tables do
// not load.
struct Window {
    std::unique_ptr<WindowDriver> driver = WindowDriver::shown(dataDir());

    SymbolDialog& dialog() const { return *driver->control<SymbolDialog>("chordSymbolDialog"); }
    // Edit > Chord symbol…, the symbol typed, OK.
    void enter(const QString& symbol) const
    {
        driver->action("actChordSymbol")->trigger();
        QVERIFY(dialog().isVisible());
        // As pasted: key clicks carry no ♯.
        dialog().findChild<QComboBox*>("cboSymbol")->lineEdit()->insert(symbol);
        // A readable symbol closes the dialog; an unreadable one leaves it open with errorText
        // set, as the tests below expect.
        dialog().findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
    QString chordName() const
    {
        // With no current row the index is invalid and the text is empty, which is what rows
        // without a table chord expect.
        return driver->control<QListView>("chordList")->currentIndex().data().toString();
    }
};

// What tavrin-find --symbol sets.
SearchSettings findSettings(const QString& symbol)
{
    // Loads the same directory as the window, so both sides resolve against the same chord list.
    const Tables tables = *loadTables(dataDir().toStdString()).tables;
    FindOptions options;
    options.symbol = symbol.toStdString();
    return *resolveSettings(options, tables.chords).settings;
}

// The voicings tavrin-find lists, as the found list shows them.
QStringList findLines(const std::vector<std::string>& args)
{
    const tests::FindRun run = tests::runFindCaptured(args, dataDir().toStdString());
    // Empty lines are dropped before the last line, the count, is removed; three voicings and a
    // count give three lines.
    QStringList lines = QString::fromStdString(run.out).split(u'\n', Qt::SkipEmptyParts);
    lines.removeLast(); // the count
    return lines;
}

} // namespace

class SymbolMenuTest : public QObject {
    Q_OBJECT

private slots:
    void symbolSetsWhatFindSets_data();
    void symbolSetsWhatFindSets();
    void unreadableSymbolSaysWhyAndChangesNothing();
    void typedSymbolsAreOfferedAgainMostRecentFirst();
    void symbolMarksTheResultsStaleOrSearchesLive();
    void noteNamesDecideHowTheDialogReadsHAndB_data();
    void noteNamesDecideHowTheDialogReadsHAndB();
    void noteNamesAreRememberedAndStartAsRemembered();
};

void SymbolMenuTest::symbolSetsWhatFindSets_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("chord");

    // Rows cover a table chord, a bass inside and outside the chord, and symbols with no table
    // chord, whose expected name is empty.
    QTest::newRow("a chord of the table") << "Am7"
                                          << "m7";
    QTest::newRow("over a chord tone") << "F♯m7b5/E"
                                       << "m7b5";
    QTest::newRow("over a tone outside the chord") << "C/D"
                                                   << "maj";
    QTest::newRow("no chord of the table") << "Bb7(b9,#11)"
                                           << "";
    QTest::newRow("a power chord") << "E5"
                                   << "";
}

void SymbolMenuTest::symbolSetsWhatFindSets()
{
    QFETCH(QString, symbol);
    QFETCH(QString, chord);

    Window w;
    // A different chord and bass are chosen first, so every setting the symbol makes must replace
    // an earlier one.
    w.driver->selectChord("13#11");
    w.driver->click("bass_4");
    w.enter(symbol);
    QVERIFY(!w.dialog().isVisible());
    QCOMPARE(w.chordName(), chord);
    const SearchSettings window = w.driver->window->searchSettings();
    const SearchSettings find = findSettings(symbol);
    QCOMPARE(window.key, find.key);
    QCOMPARE(window.toneSelected, find.toneSelected);
    QCOMPARE(window.toneEssential, find.toneEssential);
    QCOMPARE(window.bassTone, find.bassTone);
    // For each of the twelve tones, the essential and bass buttons are enabled exactly when the
    // tone is ticked.
    for (int tone = 0; tone < 12; ++tone) {
        QCOMPARE(w.driver->essential(tone)->isEnabled(), w.driver->tone(tone)->isChecked());
        QCOMPARE(w.driver->bass(tone)->isEnabled(), w.driver->tone(tone)->isChecked());
    }
}

void SymbolMenuTest::unreadableSymbolSaysWhyAndChangesNothing()
{
    Window w;
    w.driver->selectChord("7");
    const SearchSettings before = w.driver->window->searchSettings();
    // Ctrl+L opens the dialog as well; enter then triggers the menu item on the open dialog.
    QTest::keyClick(w.driver->window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(w.dialog().isVisible());
    w.enter("G7X");
    QVERIFY(w.dialog().isVisible());
    QCOMPARE(w.dialog().errorText(), "Cannot read 'X'");
    // A refused symbol leaves the settings, the selected chord and the history untouched.
    QCOMPARE(w.driver->window->searchSettings(), before);
    QCOMPARE(w.chordName(), "7");
    QCOMPARE(w.dialog().history(), QStringList());
}

void SymbolMenuTest::typedSymbolsAreOfferedAgainMostRecentFirst()
{
    Window w;
    // D7 entered twice is listed once, at the front; the unreadable C7X is not added.
    for (const char* symbol : {"Am7", "D7", "Gmaj7", "D7"})
        w.enter(symbol);
    w.enter("C7X");
    QCOMPARE(w.dialog().history(), (QStringList{"D7", "Gmaj7", "Am7"}));
}

void SymbolMenuTest::symbolMarksTheResultsStaleOrSearchesLive()
{
    Window w;
    // A search first, so the symbol entry marks existing results stale instead of searching.
    w.driver->find();
    w.enter("Dm");
    QCOMPARE(w.driver->status(), "Press Find! to update");

    w.driver->action("actLiveResults")->trigger();
    // QTRY_ polls while processing events, so the live search need not finish immediately.
    QTRY_VERIFY(!w.driver->status().startsWith("Press"));
    w.enter("G7");
    // The live list must equal what find prints for --symbol G7.
    const QStringList expected = findLines({"--symbol", "G7"});
    QTRY_COMPARE(w.driver->foundLines(), expected);
}

void SymbolMenuTest::noteNamesDecideHowTheDialogReadsHAndB_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("key"); // -1: refused

    // Keys count semitones up from C: B and H are 11, B♭ is 10, C♯ is 1.
    QTest::newRow("automatic, H written") << "actNoteNamesAutomatic"
                                          << "H7" << 11;
    QTest::newRow("automatic, no H") << "actNoteNamesAutomatic"
                                     << "B7" << 11;
    QTest::newRow("german, a lone B") << "actNoteNamesGerman"
                                      << "B7" << 10;
    QTest::newRow("german, Bb") << "actNoteNamesGerman"
                                << "Bbm" << 10;
    QTest::newRow("english, H") << "actNoteNamesEnglish"
                                << "H7" << -1;
    QTest::newRow("english, Cis") << "actNoteNamesEnglish"
                                  << "Cis7" << 1;
}

void SymbolMenuTest::noteNamesDecideHowTheDialogReadsHAndB()
{
    QFETCH(QString, item);
    QFETCH(QString, symbol);
    QFETCH(int, key);

    Window w;
    w.driver->action(item)->trigger();
    w.enter(symbol);
    if (key < 0) {
        QVERIFY(w.dialog().isVisible());
        // Only the English H row is refused, so the message is checked against 'H7'.
        QVERIFY(w.dialog().errorText().startsWith("Cannot read 'H7'"));
        return;
    }
    QVERIFY(!w.dialog().isVisible());
    QCOMPARE(w.driver->window->searchSettings().key, key);
}

void SymbolMenuTest::noteNamesAreRememberedAndStartAsRemembered()
{
    Window w;
    // Automatic is checked at first; choosing German stores it in the preferences and unchecks
    // Automatic.
    QVERIFY(w.driver->action("actNoteNamesAutomatic")->isChecked());
    w.driver->action("actNoteNamesGerman")->trigger();
    QCOMPARE(w.driver->preferences.stored.noteNames, NoteNames::German);
    QVERIFY(!w.driver->action("actNoteNamesAutomatic")->isChecked());

    MenuPreferences remembered;
    remembered.noteNames = NoteNames::German;
    // A second window built from the stored German choice reads a lone B as 10.
    const Window again{WindowDriver::shown(dataDir(), remembered)};
    QVERIFY(again.driver->action("actNoteNamesGerman")->isChecked());
    again.enter("B");
    QCOMPARE(again.driver->window->searchSettings().key, 10);
}

QTEST_MAIN(SymbolMenuTest)
#include "symbolmenu_test.moc"
