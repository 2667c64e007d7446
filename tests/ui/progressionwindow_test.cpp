/*
 * Tests of the progression window, run through a shown main window, that check its path against
 * what the command-line find prints for the same symbols and options. Window holds the driver and
 * looks up the dialog's child controls by object name on each call, and findPath opens the dialog
 * from the menu, types the symbols and presses Enter. runFindWith runs runFind in-process over the
 * same data directory and splits its output into lines comparable with pathLines. FakeDesktop
 * stands in for the save dialog, so export tests pick the file and see which folder each dialog
 * opened in.
 */
#include "windowdriver.h"

#include "session/pathcost.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include "cli/findcommand.h"
#include "sound/sequence.h"
#include "ui/desktop.h"
#include "ui/pathview.h"
#include "ui/progressionwindow.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <sstream>

using namespace tavrin;

namespace {

// The shipped tables, copied beside the test.
QString dataDir() { return QCoreApplication::applicationDirPath(); }

// Answers the save dialog with a file of the test's choosing.
class FakeDesktop : public Desktop {
public:
    // Each request's folder is recorded before the preset answer is returned, so a test can check
    // in order where successive save dialogs opened.
    SaveChoice askSaveFile(QWidget*, const SaveRequest& request) override
    {
        folders << request.folder;
        return answer;
    }
    // The open dialog returns an empty path and the print dialog returns false.
    QString askOpenFile(QWidget*, const OpenRequest&) override { return {}; }
    bool askPrint(QWidget*, QPrinter&) override { return false; }
    // Clipboard data still goes to the system desktop, so copying works as in the real window.
    void setClipboard(QMimeData* data) override { systemDesktop().setClipboard(data); }

    // Default-constructed until a test sets it; exportSharesTheRememberedFolder sets it back to {}
    // before the main window's export.
    SaveChoice answer;
    QStringList folders; // where each save dialog opened
};

struct Window {
    std::unique_ptr<WindowDriver> driver;

    // The remembered preferences are handed to the shown window, so a test can start from a stored
    // export folder.
    explicit Window(MenuPreferences remembered = {})
        : driver(WindowDriver::shown(dataDir(), remembered))
    {
    }

    ProgressionWindow& tool() const
    {
        // Looked up by name on every call, so each accessor below reaches the dialog's current
        // child widgets.
        return *driver->control<ProgressionWindow>(QStringLiteral("progressionDialog"));
    }
    QLineEdit* symbols() const { return tool().findChild<QLineEdit*>("edtProgression"); }
    QListWidget* ranked() const { return tool().findChild<QListWidget*>("rankedList"); }
    QLabel* message() const { return tool().findChild<QLabel*>("progressionMessageLabel"); }
    const std::vector<PathBox*>& boxes() const
    {
        return tool().findChild<PathView*>("pathView")->boxes();
    }

    // Tools > Progression…, the symbols typed, Enter.
    void findPath(const QString& text) const
    {
        // The menu action opens the dialog, and the wait makes sure it is active before focus and
        // keys are sent to it.
        driver->action("actProgression")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&tool()));
        symbols()->setFocus();
        // Selecting everything first makes the typed text replace earlier symbols, since a test
        // may call findPath twice on the same window.
        symbols()->selectAll();
        QTest::keyClicks(symbols(), text);
        // Enter starts the search, as the Find button would.
        QTest::keyClick(symbols(), Qt::Key_Return);
    }
    // What the window shows, as tavrin-find prints it.
    QStringList pathLines() const
    {
        // Each box's accessible name "chord: shape" becomes "chord  shape", the two-space form
        // find prints, so "Dm7: x5756x" reads "Dm7  x5756x".
        QStringList lines;
        for (const PathBox* box : boxes())
            lines << box->accessibleName().replace(QStringLiteral(": "), QStringLiteral("  "));
        // The total label comes last, matching find's last output line.
        lines << tool().findChild<QLabel*>("pathTotalLabel")->text();
        return lines;
    }
};

struct FindRun {
    QStringList out;
    QString err;
};

FindRun runFindWith(const QStringList& args)
{
    // The Qt arguments become std::string for runFind, which writes to streams rather than to the
    // console.
    std::vector<std::string> all;
    for (const QString& arg : args)
        all.push_back(arg.toStdString());
    std::ostringstream out, err;
    runFind(all, dataDir().toStdString(), out, err);
    // Output is split into non-empty lines for comparison with pathLines, while the error text is
    // kept whole so a test can take its first line.
    return {QString::fromStdString(out.str()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromStdString(err.str())};
}

// The progression window's style, as a player picks it.
void chooseStyle(const Window& w, PlayingStyle style)
{
    // The combo index is the PlayingStyle value cast to int, so the combo's entries must follow
    // the enum's order.
    auto* box = w.tool().findChild<QComboBox*>("cboPlayingStyle");
    box->setCurrentIndex(static_cast<int>(style));
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand.
    emit box->activated(static_cast<int>(style));
}

// Main-window choices: a menu item by its "act" name, else a control clicked.
void choose(const Window& w, const QStringList& choices)
{
    // Names starting with "act" are menu actions, such as "actCapo_2"; any other name, such as
    // "doublingOn", is a control clicked by the driver.
    for (const QString& choice : choices) {
        if (choice.startsWith(QStringLiteral("act")))
            w.driver->action(choice)->trigger();
        else
            w.driver->click(choice);
    }
}

} // namespace

class ProgressionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void pathIsWhatFindPrints_data();
    void pathIsWhatFindPrints();
    void choosingARankedVoicingPinsIt();
    void settingsThatShapeThePathMakeItStale_data();
    void settingsThatShapeThePathMakeItStale();
    void problemsSayWhatFindSays_data();
    void problemsSayWhatFindSays();
    void playPlaysThePathAsStrummed();
    void playbackStops_data();
    void playbackStops();
    void nothingToPlayWhileThePathIsEmpty();
    void tabGoesThroughTheWindowInOrder();
    void aChordThatComesTwiceSaysWhichIsOpen();
    void styleAndWeightChooseAsTavrinFind();
    void exportWritesTheChosenFormat_data();
    void exportWritesTheChosenFormat();
    void exportSharesTheRememberedFolder();
};

void ProgressionWindowTest::pathIsWhatFindPrints_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("findArgs");

    // Each row gives the symbols, the main-window choices made first, and the same choices as find
    // options.
    QTest::newRow("ii V I") << "Dm7 G7 Cmaj7" << QStringList{} << QStringList{};
    QTest::newRow("bar lines and a pin")
        << "Dm7=x5756x | G7 Cmaj7 Am7" << QStringList{} << QStringList{};
    // The tuning menu item "actTuning_2" pairs with the "--tuning DADGAD" option.
    QTest::newRow("DADGAD, capo 2, doubling on")
        << "D A/C# Bm7 G" << QStringList{"actTuning_2", "actCapo_2", "doublingOn"}
        << QStringList{"--tuning", "DADGAD", "--capo", "2", "--doubling", "on"};
}

void ProgressionWindowTest::pathIsWhatFindPrints()
{
    QFETCH(QString, symbols);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, findArgs);
    Window w;
    choose(w, choices);
    w.findPath(symbols);
    const FindRun find = runFindWith(QStringList{"--progression", symbols} + findArgs);
    // Find must succeed, so the comparison below is between two real paths and not two failures.
    QCOMPARE(find.err, QString());
    QCOMPARE(w.pathLines(), find.out);
    // A successful search leaves the problem label hidden.
    QVERIFY(w.message()->isHidden());
}

// By keyboard: along the row to the second box, open it, pick a voicing.
void ProgressionWindowTest::choosingARankedVoicingPinsIt()
{
    Window w;
    w.findPath(QStringLiteral("Dm7 | G7 Cmaj7"));
    // The total is formatted with five decimals, as the ranked list prints each cost, so the two
    // can be compared as text.
    const QString total = QString::fromStdString(decimalText(w.tool().found().path.cost, 5));
    // The offscreen platform hands activation between the windows a few
    // times before it settles.
    QTest::qWait(100);
    QTRY_VERIFY(w.tool().isActiveWindow());
    w.boxes()[0]->setFocus();
    QTest::keyClick(w.boxes()[0], Qt::Key_Right);
    QVERIFY(w.boxes()[1]->hasFocus());
    QTest::keyClick(w.boxes()[1], Qt::Key_Return);
    QListWidget* ranked = w.ranked();
    // More than three rows are needed because row 3 is picked below.
    QVERIFY(ranked->count() > 3);
    QVERIFY(ranked->hasFocus());
    // The path's own voicing heads the list at the path's total.
    QCOMPARE(ranked->currentRow(), 0);
    // The path's own voicing for G7 is listed first, and its cost is the whole path's total.
    QVERIFY(ranked->item(0)->text().endsWith(QStringLiteral("cost %1").arg(total)));

    const int listed = ranked->count();
    ranked->setCurrentRow(3);
    const QString chosen = ranked->currentItem()->text();
    QTest::keyClick(ranked, Qt::Key_Return);

    // The voicing's shape is the item text before "  cost", trimmed.
    const QString shape = chosen.section(QStringLiteral("  cost"), 0, 0).trimmed();
    QCOMPARE(w.boxes()[1]->accessibleName(), QStringLiteral("G7: ") + shape);
    // Picking a voicing writes it into the symbols as a pin, "G7=" followed by the shape.
    QVERIFY(w.symbols()->text().startsWith(QStringLiteral("Dm7 | G7=")));
    // Once pinned, the chosen item's cost equals the new path total.
    QVERIFY(chosen.endsWith(QStringLiteral("cost %1").arg(
        QString::fromStdString(decimalText(w.tool().found().path.cost, 5)))));
    // The list stays on G7, every voicing still in it, the pinned one chosen.
    QCOMPARE(ranked->count(), listed);
    QCOMPARE(ranked->currentItem()->text(), chosen);
    // The pinned symbols, given to find, must give the same path the window shows.
    const FindRun find = runFindWith({"--progression", w.symbols()->text()});
    QCOMPARE(w.pathLines(), find.out);

    // Other symbols typed: the list follows the chord now in that place.
    w.symbols()->setText(QStringLiteral("Dm7 A7 Cmaj7"));
    QTest::keyClick(w.symbols(), Qt::Key_Return);
    QVERIFY(ranked->accessibleName().contains(QStringLiteral("A7")));
    // The list is rebuilt for the chord now second, A7, with one row per voicing of that chord.
    QCOMPARE(static_cast<std::size_t>(ranked->count()),
             w.tool().found().progression.chords[1].voicings.size());
}

void ProgressionWindowTest::settingsThatShapeThePathMakeItStale_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("liveResults");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<QStringList>("newArgs"); // the choices as tavrin-find options

    // Each row gives the choices made after a search, whether live results are on, whether the
    // path should then be stale, and those choices as find options.
    QTest::newRow("doubling on") << QStringList{"doublingOn"} << false << true
                                 << QStringList{"--doubling", "on"};
    QTest::newRow("melody string")
        << QStringList{"melodyString_2"} << false << true << QStringList{"--melody-string", "2"};
    QTest::newRow("capo") << QStringList{"actCapo_3"} << false << true
                          << QStringList{"--capo", "3"};
    // Choosing a tone and a melody note leaves the path fresh and adds no find options.
    QTest::newRow("a tone and the melody note are the symbols' own")
        << QStringList{"tone_6", "melodyNote_2"} << false << false << QStringList{};
    // With live results on, the same change finds again at once instead of marking the path stale.
    QTest::newRow("live results find again")
        << QStringList{"melodyString_2"} << true << false << QStringList{"--melody-string", "2"};
}

void ProgressionWindowTest::settingsThatShapeThePathMakeItStale()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, liveResults);
    QFETCH(bool, stale);
    QFETCH(QStringList, newArgs);
    const QString symbols = QStringLiteral("Dm7 G7 Cmaj7");
    const QStringList voiceLeading{"--style", "voice-leading"};
    Window w;
    // Live results are set before the first search so that the change below is handled the chosen
    // way.
    w.driver->action("actLiveResults")->setChecked(liveResults);
    w.findPath(symbols);
    // Voice leading is chosen and Enter pressed because the strummed style ignores the main
    // window's options, so only then can these choices change the path.
    chooseStyle(w, PlayingStyle::VoiceLeading);
    QTest::keyClick(w.symbols(), Qt::Key_Return);
    choose(w, choices);
    // A short wait lets the window check the settings after all the controls have moved.
    QTest::qWait(10); // the settings are looked at once the controls have all moved
    QCOMPARE(w.tool().isStale(), stale);
    QCOMPARE(w.message()->isVisible(), stale);
    const QStringList answer =
        runFindWith(QStringList{"--progression", symbols} + newArgs + voiceLeading).out;
    if (stale) {
        // While stale, the window still shows the path found before the change.
        QCOMPARE(w.pathLines(),
                 runFindWith(QStringList{"--progression", symbols} + voiceLeading).out);
        // Enter finds again with the new settings and clears the stale mark and message.
        QTest::keyClick(w.symbols(), Qt::Key_Return);
        QVERIFY(!w.tool().isStale());
        QVERIFY(w.message()->isHidden());
    }
    // The path in the end is the one find gives with the new options, whether it came from live
    // results or from the second Enter.
    QCOMPARE(w.pathLines(), answer);
}

void ProgressionWindowTest::problemsSayWhatFindSays_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("findArgs");
    QTest::addColumn<QString>("findPrefix"); // before the message tavrin-find shares

    // Find puts this prefix before the problems in its option, while the no-voicing row has only
    // the program prefix.
    const QString usage = QStringLiteral("tavrin-find: --progression: ");
    QTest::newRow("unreadable symbol") << "Dm7 Hm7" << QStringList{} << QStringList{} << usage;
    QTest::newRow("pin that is no voicing")
        << "Dm7=x0000x G7" << QStringList{} << QStringList{} << usage;
    QTest::newRow("chord with no voicing")
        << "C G9(#11)" << QStringList{"melodyString_3"} << QStringList{"--melody-string", "3"}
        << "tavrin-find: ";
}

void ProgressionWindowTest::problemsSayWhatFindSays()
{
    QFETCH(QString, symbols);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, findArgs);
    QFETCH(QString, findPrefix);
    Window w;
    choose(w, choices);
    // A path is found first so the failing search must replace a shown path, which the check on
    // empty boxes relies on.
    w.findPath(QStringLiteral("Dm7 G7"));
    chooseStyle(w, PlayingStyle::VoiceLeading);
    w.findPath(symbols);
    const FindRun find = runFindWith(QStringList{"--progression", symbols} + findArgs +
                                     QStringList{"--style", "voice-leading"});
    // Only find's first error line is compared, and the label shows it without the prefix.
    const QString first = find.err.section(u'\n', 0, 0);
    QVERIFY2(first.startsWith(findPrefix), qPrintable(first));
    QCOMPARE(w.message()->text(), first.mid(findPrefix.size()));
    QVERIFY(w.message()->isVisible());
    QVERIFY(w.message()->wordWrap());
    QVERIFY(w.message()->styleSheet().contains(QStringLiteral("color")));
    QVERIFY(w.boxes().empty());
    // With no path, Play is disabled.
    QVERIFY(!w.tool().findChild<QPushButton*>("cmdPlayPath")->isEnabled());
}

// Strummed first, whatever the main window's options; Voice leading follows
// them; a style brings its weight, and the weight finds again.
void ProgressionWindowTest::styleAndWeightChooseAsTavrinFind()
{
    const QString symbols = QStringLiteral("G C D Em");
    Window w;
    w.driver->action("actLiveResults")->setChecked(true);
    auto* weight = w.tool().findChild<QDoubleSpinBox*>("spnEaseWeight");
    // The spin box shows the stored weight divided by 100, so a weight of 2.5 is stored as 250.
    QCOMPARE(weight->value(), StrummedEaseWeight / 100.0);
    w.findPath(symbols);
    QCOMPARE(w.pathLines(), runFindWith({"--progression", symbols}).out);
    choose(w, {"doublingOn"});
    QTest::qWait(10);
    // Doubling does not shape a strummed path, so it leaves the path fresh and unchanged.
    QVERIFY(!w.tool().isStale());
    QCOMPARE(w.pathLines(), runFindWith({"--progression", symbols}).out);
    chooseStyle(w, PlayingStyle::VoiceLeading);
    // Choosing voice leading brings its own weight of 0.
    QCOMPARE(weight->value(), 0.0);
    QCOMPARE(w.pathLines(),
             runFindWith({"--progression", symbols, "--style", "voice-leading", "--doubling", "on"})
                 .out);
    // With live results on, a new weight finds again at once.
    weight->setValue(2.5);
    QCOMPARE(w.pathLines(), runFindWith({"--progression", symbols, "--style", "voice-leading",
                                         "--doubling", "on", "--ease-weight", "2.5"})
                                .out);
    QCOMPARE(w.driver->preferences.stored.progressionStyle, PlayingStyle::VoiceLeading);
    QCOMPARE(w.driver->preferences.stored.easeWeight, 250);
}

void ProgressionWindowTest::playPlaysThePathAsStrummed()
{
    Window w;
    // The main window's arpeggio strum is expected in the rendered path, as set on expected below.
    w.driver->action("actStrumArpeggio")->trigger();
    w.findPath(QStringLiteral("Dm7 G7 Cmaj7"));
    auto* play = w.tool().findChild<QPushButton*>("cmdPlayPath");
    QTest::mouseClick(play, Qt::LeftButton);
    SequenceOptions expected;
    expected.render.strum = Strum::Arpeggio;
    QCOMPARE(w.driver->sound.played.size(), std::size_t{1});
    // The played samples must equal, sample for sample, the found voicings rendered in standard
    // tuning with those options.
    QVERIFY(w.driver->sound.played[0].samples ==
            renderSequence(w.tool().found().voicings(), StandardTuning, expected));
    QCOMPARE(w.driver->sound.played[0].sampleRate, expected.render.sampleRate);

    // When sound becomes unavailable, Play is disabled and its tooltip gives the reason.
    w.driver->sound.makeUnavailable(QStringLiteral("No sound device"));
    QVERIFY(!play->isEnabled());
    QCOMPARE(play->toolTip(), QStringLiteral("No sound device"));
}

// Each way of stopping the path while it plays; Esc keeps its meaning
// (closing the window) once nothing plays.
void ProgressionWindowTest::playbackStops_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stillOpen");
    // Each row gives one way to stop playback and whether the dialog stays open afterwards.
    QTest::newRow("Stop, the Play button") << "button" << true;
    QTest::newRow("Esc") << "esc" << true;
    QTest::newRow("Sound > Stop") << "actStop" << true;
    QTest::newRow("Close") << "close" << false;
    QTest::newRow("the main window plays a voicing") << "voicing" << true;
}

void ProgressionWindowTest::playbackStops()
{
    QFETCH(QString, how);
    QFETCH(bool, stillOpen);
    Window w;
    w.findPath(QStringLiteral("Dm7 G7 Cmaj7"));
    auto* play = w.tool().findChild<QPushButton*>("cmdPlayPath");
    QAction* stop = w.driver->action("actStop");
    // Sound > Stop is disabled until something plays.
    QVERIFY(!stop->isEnabled());
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(w.driver->sound.isPlaying());
    // While playing, the Play button becomes Stop, with its own mnemonic and accessible name.
    QCOMPARE(play->text(), QStringLiteral("S&top"));
    QCOMPARE(play->accessibleName(), QStringLiteral("Stop"));
    QVERIFY(stop->isEnabled());

    if (how == QLatin1String("button"))
        QTest::mouseClick(play, Qt::LeftButton);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(w.ranked(), Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        QTest::mouseClick(w.tool().findChild<QPushButton*>("cmdCloseProgression"), Qt::LeftButton);
    else if (how == QLatin1String("voicing"))
        w.driver->sound.play({0.1f}, 48000);
    else
        w.driver->action(how)->trigger();
    QCOMPARE(w.tool().isVisible(), stillOpen);
    QCOMPARE(play->text(), QStringLiteral("&Play"));
    QCOMPARE(play->accessibleName(), QStringLiteral("Play"));
    // After a voicing was played something is still playing, so the checks that nothing plays do
    // not apply.
    if (how == QLatin1String("voicing"))
        return;
    QVERIFY(!w.driver->sound.isPlaying());
    QVERIFY(!stop->isEnabled());
    // Nothing playing, Esc closes the window as before.
    if (stillOpen) {
        // With nothing playing, Esc reaches the dialog's close again.
        QTest::keyClick(w.ranked(), Qt::Key_Escape);
        QVERIFY(!w.tool().isVisible());
    }
}

// A sound played to its end leaves Play as it was; with no path there is
// nothing to play.
void ProgressionWindowTest::nothingToPlayWhileThePathIsEmpty()
{
    Window w;
    // Empty symbols give no path, so Play starts disabled.
    w.findPath({});
    auto* play = w.tool().findChild<QPushButton*>("cmdPlayPath");
    QVERIFY(!play->isEnabled());
    w.findPath(QStringLiteral("Dm7 G7"));
    QVERIFY(play->isEnabled());
    QTest::mouseClick(play, Qt::LeftButton);
    // Playback is brought to its end here without a real sound device.
    w.driver->sound.finishPlaying();
    QCOMPARE(play->text(), QStringLiteral("&Play"));
    QVERIFY(!w.driver->action("actStop")->isEnabled());
}

void ProgressionWindowTest::tabGoesThroughTheWindowInOrder()
{
    Window w;
    w.findPath(QStringLiteral("Dm7 G7 Cmaj7"));
    QApplication::setActiveWindow(&w.tool());
    w.symbols()->setFocus();
    QStringList order{w.driver->focusName()};
    // Eight Tab presses from the symbols field give nine names, and three chords give three path
    // boxes.
    for (int step = 0; step < 8; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << w.driver->focusName();
    }
    QCOMPARE(order,
             QStringList({"edtProgression", "cmdFindPath", "pathBox", "pathBox", "pathBox",
                          "rankedList", "cmdPlayPath", "cmdExportPath", "cmdCloseProgression"}));
    // The first box takes focus by Tab as well as by click.
    QCOMPARE(w.boxes()[0]->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

void ProgressionWindowTest::aChordThatComesTwiceSaysWhichIsOpen()
{
    Window w;
    w.findPath(QStringLiteral("G7 Cmaj7 G7"));
    QTest::mouseClick(w.boxes()[2], Qt::LeftButton);
    // G7 comes twice, so the list names its place, counting from 1; Cmaj7 comes once and gets no
    // number.
    QCOMPARE(w.ranked()->accessibleName(), "Voicings of G7 (chord 3), smoothest path first");
    // Only the open box is checked, so opening another unchecks the previous one.
    QVERIFY(w.boxes()[2]->isChecked());
    QVERIFY(!w.boxes()[0]->isChecked());
    QTest::mouseClick(w.boxes()[1], Qt::LeftButton);
    QCOMPARE(w.ranked()->accessibleName(), "Voicings of Cmaj7, smoothest path first");
    QVERIFY(w.boxes()[1]->isChecked());
    QVERIFY(!w.boxes()[2]->isChecked());
}

void ProgressionWindowTest::exportWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QByteArray>("starts");

    // A known extension chooses the format before the filter, whatever its case, and a name with
    // no extension takes its format from the filter.
    QTest::newRow("PDF") << "path.pdf"
                         << "Chord sheet, PDF (*.pdf)" << QByteArray("%PDF");
    QTest::newRow("SVG by extension") << "path.svg"
                                      << "Chord sheet, PDF (*.pdf)" << QByteArray("<svg");
    QTest::newRow("MIDI by extension") << "path.MID"
                                       << "Chord sheet, PDF (*.pdf)" << QByteArray("MThd");
    QTest::newRow("MIDI by filter") << "path"
                                    << "MIDI file (*.mid)" << QByteArray("MThd");
}

void ProgressionWindowTest::exportWritesTheChosenFormat()
{
    QFETCH(QString, fileName);
    QFETCH(QString, filter);
    QFETCH(QByteArray, starts);
    QTemporaryDir folder;
    Window w;
    FakeDesktop desktop;
    w.driver->window->setDesktop(desktop);
    desktop.answer = {folder.filePath(fileName), filter};
    w.findPath(QStringLiteral("Dm7 G7 Cmaj7"));
    QTest::mouseClick(w.tool().findChild<QPushButton*>("cmdExportPath"), Qt::LeftButton);
    // The export must raise no notice.
    QCOMPARE(w.driver->notifier.messages, QStringList());
    const QStringList written = QDir(folder.path()).entryList(QDir::Files);
    // The file is found by listing the folder rather than by fileName, since the name without an
    // extension may be written differently.
    QCOMPARE(written.size(), 1);
    QFile file(folder.filePath(written.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The expected opening is searched for in the first 200 bytes rather than at the very start,
    // and a failure shows the first 60 bytes.
    QVERIFY2(bytes.left(200).contains(starts), bytes.left(60).constData());
}

// The main window's exports and this one's open where the other's last went.
void ProgressionWindowTest::exportSharesTheRememberedFolder()
{
    QTemporaryDir folder;
    for (const char* name : {"main", "path"})
        QVERIFY(QDir(folder.path()).mkdir(QLatin1String(name)));
    // The main window starts with its last export folder remembered as "main".
    Window w(MenuPreferences{.lastExportFolder = folder.filePath("main")});
    FakeDesktop desktop;
    w.driver->window->setDesktop(desktop);
    w.findPath(QStringLiteral("Dm7 G7 Cmaj7"));
    desktop.answer = {folder.filePath("path/path.pdf"), "Chord sheet, PDF (*.pdf)"};
    QTest::mouseClick(w.tool().findChild<QPushButton*>("cmdExportPath"), Qt::LeftButton);
    // This dialog's export stores the folder of the file it wrote.
    QCOMPARE(w.driver->preferences.stored.lastExportFolder, folder.filePath("path"));
    w.driver->find();
    // The empty answer leaves the main window's save dialog with nothing chosen, so only the
    // folder it opened in matters.
    desktop.answer = {};
    w.driver->action("actExportSheet")->trigger();
    // The first dialog opened in the remembered "main", and the main window's dialog opened in
    // "path", where this dialog's export went.
    QCOMPARE(desktop.folders, (QStringList{folder.filePath("main"), folder.filePath("path")}));
}

QTEST_MAIN(ProgressionWindowTest)
#include "progressionwindow_test.moc"
