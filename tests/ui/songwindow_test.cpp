// File > Open song…, Export ChordPro song… and Edit > Copy as ChordPro: a
// song shown in the progression window as tavrin-find chooses it, written
// back as tavrin-find writes it, and define lines for the main list.

#include "windowdriver.h"

#include "cli/findcommand.h"
#include "ui/desktop.h"
#include "ui/pathview.h"
#include "ui/progressionwindow.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sstream>

using namespace tavrin;

namespace {

// The shipped tables, copied beside the test.
QString dataDir() { return QCoreApplication::applicationDirPath(); }

// Answers the open and save dialogs with files of the test's choosing and
// keeps what reaches the clipboard.
class FakeDesktop : public Desktop {
public:
    // Every request is recorded so a test can check the suggested file name; the answer is
    // whatever saveAnswer holds, default-constructed unless the test set it.
    SaveChoice askSaveFile(QWidget*, const SaveRequest& request) override
    {
        saveRequests << request;
        return saveAnswer;
    }
    // The request is ignored and openAnswer returned as the chosen file, so a test picks the song
    // before triggering the action.
    QString askOpenFile(QWidget*, const OpenRequest&) override { return openAnswer; }
    // Returning false declines every print request.
    bool askPrint(QWidget*, QPrinter&) override { return false; }
    // Only the plain text is kept. The fake deletes the mime data itself, so it takes ownership of
    // what the window hands it.
    void setClipboard(QMimeData* data) override
    {
        clipboard = data->text();
        delete data;
    }

    QString openAnswer;
    SaveChoice saveAnswer;
    QList<SaveRequest> saveRequests;
    QString clipboard;
};

// The shown main window, the fake desktop wired into it and a temporary folder for song files. The
// folder lives as long as the Window, so every path written stays valid through the test.
struct Window {
    std::unique_ptr<WindowDriver> driver;
    FakeDesktop desktop;
    QTemporaryDir folder;

    explicit Window(MenuPreferences remembered = {})
        : driver(WindowDriver::shown(dataDir(), remembered))
    {
        // This is done in the constructor so that every dialog and clipboard call made by later
        // actions reaches the fake.
        driver->window->setDesktop(desktop);
    }

    ProgressionWindow& tool() const
    {
        // The result is dereferenced straight away, so callers rely on the progression window
        // having been created already, for example by opening a song.
        return *driver->control<ProgressionWindow>(QStringLiteral("progressionDialog"));
    }
    QString symbols() const { return tool().findChild<QLineEdit*>("edtProgression")->text(); }
    QLabel* label(const char* name) const { return tool().findChild<QLabel*>(name); }
    QString message() const
    {
        // A hidden label counts as no message, so comparing with QString() means nothing is on
        // show, whatever text the hidden label still holds.
        return label("progressionMessageLabel")->isVisible()
                   ? label("progressionMessageLabel")->text()
                   : QString();
    }
    // The boxes as tavrin-find prints a chord: "G  3 2 0 x x x".
    QStringList boxLines() const
    {
        QStringList lines;
        // Each box's accessible name has its ": " turned into two spaces. For example, "G: 3 2 0 x
        // x x" becomes "G  3 2 0 x x x".
        for (const PathBox* box : tool().findChild<PathView*>("pathView")->boxes())
            lines << box->accessibleName().replace(QStringLiteral(": "), QStringLiteral("  "));
        return lines;
    }
    // The total label goes last, the same place as the total line that songPathLines keeps last.
    QStringList pathLines() const { return boxLines() << label("pathTotalLabel")->text(); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // A failed open or a short write stops the whole run with qFatal, so later checks never
        // read a partial file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // File > Open song… answered with `path`.
    void openSong(const QString& path)
    {
        // This is set before triggering so the fake open dialog returns this path.
        desktop.openAnswer = path;
        driver->action("actOpenSong")->trigger();
    }
};

// The command-line find runs in-process against the same data directory as the window. Its
// standard output is split into lines and its error output is dropped.
QStringList runFindWith(const QStringList& args)
{
    std::vector<std::string> all;
    for (const QString& arg : args)
        all.push_back(arg.toStdString());
    std::ostringstream out, err;
    runFind(all, dataDir().toStdString(), out, err);
    // SkipEmptyParts drops the empty piece after the final newline and any blank lines.
    return QString::fromStdString(out.str()).split(u'\n', Qt::SkipEmptyParts);
}

// What the progression window shows of a song as tavrin-find chooses it:
// each of the changes with its chord's voicing, then the total.
QStringList songPathLines(const QString& song, const QString& changes, const QStringList& args = {})
{
    QStringList chosen = runFindWith(QStringList{QStringLiteral("--song"), song} + args);
    // The last line is the total. The rest are chord lines, keyed by the name before their first
    // double space.
    const QString total = chosen.takeLast();
    QStringList lines;
    // Lines are put in the order of the changes and repeated per occurrence. For "G C G", the G
    // line appears first and third, so there is one line per change, followed by the total.
    for (const QString& name : changes.split(u' '))
        for (const QString& line : std::as_const(chosen))
            if (line.section(QStringLiteral("  "), 0, 0) == name)
                lines << line;
    return lines << total;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so two missing files would compare equal. The
    // export test therefore checks that the expected file is non-empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The song has a title, capo 2, a comment line and ten changes over two lines: G C G D Em C D G C
// G.
const QByteArray RoadSong = "{title: Down the Road}\n{capo: 2}\n# verse\n"
                            "[G]Here we [C]go a[G]gain, [D]down the [Em]road\n"
                            "[C]Home at [D]last, [G]home at [C]last [G]\n";

} // namespace

// Each _data slot feeds rows to the test slot of the same name.
class SongWindowTest : public QObject {
    Q_OBJECT

private slots:
    void openingASongShowsItsChangesAndChoice_data();
    void openingASongShowsItsChangesAndChoice();
    void aBadSongIsAMessageAndLeavesTheOldPathStale_data();
    void aBadSongIsAMessageAndLeavesTheOldPathStale();
    void theUnknownChordsListedCanBeSkipped();
    void theSongFollowsTheSettingsButKeepsItsCapo_data();
    void theSongFollowsTheSettingsButKeepsItsCapo();
    void exportWritesWhatTavrinFindWrites();
    void exportRefusesASongTheReaderWouldRefuse();
    void copyAsChordProPutsADefinePerSelectedLine_data();
    void copyAsChordProPutsADefinePerSelectedLine();
};

void SongWindowTest::openingASongShowsItsChangesAndChoice_data()
{
    // Each row holds the song text, the symbols expected in the progression box, the song label,
    // and the warnings expected.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("songLabel");
    QTest::addColumn<QStringList>("warnings"); // after "Warning: song.cho "
    QTest::newRow("a capo plays in the progression window only")
        << RoadSong << "G C G D Em C D G C G" << QStringLiteral("Song: Down the Road — capo 2")
        << QStringList{};
    // With no title directive, the label names the file instead.
    QTest::newRow("a define pins, no title names the file")
        << QByteArray("{define: D base-fret 5 frets x 1 3 3 3 1}\n[G]a [Em]b [C]c [D]d [G]e\n")
        << "G Em C D G" << QStringLiteral("Song: song.cho — no capo") << QStringList{};
    QTest::newRow("tavrin-find's warnings are said")
        << QByteArray("{define: C7 base-fret 1 frets x x 1 x x x}\n"
                      "{define: D base-fret 1 frets x x x x x x}\n[C7]a [G]b [D]c\n")
        << "C7 G D" << QStringLiteral("Song: song.cho — no capo")
        << QStringList{"line 2: define of 'D' sounds no string",
                       "line 1: define of 'C7' sounds no tone of C7"};
}

void SongWindowTest::openingASongShowsItsChangesAndChoice()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, changes);
    QFETCH(QString, songLabel);
    QFETCH(QStringList, warnings);
    Window w;
    // Every row writes song.cho, which is why the labels and the warning prefix name that file.
    const QString path = w.write(QStringLiteral("song.cho"), text);
    w.openSong(path);
    // Opening the song raises the progression window; wait until it is exposed before reading its
    // widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&w.tool()));
    // The prefix is added here to keep the rows short. An empty list joins to an empty string,
    // which matches a hidden message label.
    for (QString& warning : warnings)
        warning.prepend(QStringLiteral("Warning: song.cho "));
    QCOMPARE(w.message(), warnings.join(u'\n'));
    QCOMPARE(w.symbols(), changes);
    QCOMPARE(w.label("songLabel")->text(), songLabel);
    // The song's capo shows only in the song label. The main window's instrument keeps capo 0,
    // even for RoadSong's capo 2.
    QCOMPARE(w.driver->window->instrument().capo, 0);
    QVERIFY(w.driver->action("actExportSong")->isEnabled());

    // Each change plays its chord's one voicing, the one tavrin-find chose.
    QCOMPARE(w.pathLines(), songPathLines(path, changes));
    // A song's chords offer no path alternatives: one voicing per name.
    PathBox* first = w.tool().findChild<PathView*>("pathView")->boxes().front();
    // Return on a box would list alternatives in rankedList. For a song the list must stay
    // disabled and empty.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QListWidget* ranked = w.tool().findChild<QListWidget*>("rankedList");
    QVERIFY(!ranked->isEnabled());
    QCOMPARE(ranked->count(), 0);
}

void SongWindowTest::aBadSongIsAMessageAndLeavesTheOldPathStale_data()
{
    // The message column is a substring the shown message must contain, not the whole text.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown chord, with its line")
        << QByteArray("{title: Bad}\n[Am]one [Jm7]two\n") << "bad.cho line 2: unknown chord 'Jm7'";
    // The explicit length of 6 keeps the embedded NUL byte and the b after it.
    QTest::newRow("binary") << QByteArray("[C]a\0b", 6) << "bad.cho";
    // 2 << 20 is 2,097,152 bytes of 'a'.
    QTest::newRow("too big") << QByteArray(2 << 20, 'a') << "bad.cho";
    QTest::newRow("no chords") << QByteArray("{title: Words only}\nla la\n") << "bad.cho";
    // No file is written for this row. The test points at gone.cho in the folder, and the expected
    // message only names the file.
    QTest::newRow("unreadable") << QByteArray() << "gone.cho";
}

void SongWindowTest::aBadSongIsAMessageAndLeavesTheOldPathStale()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    Window w;
    // The data tag decides between a path that was never created and a written bad.cho.
    const QString bad = QTest::currentDataTag() == QByteArray("unreadable")
                            ? w.folder.filePath(QStringLiteral("gone.cho"))
                            : w.write(QStringLiteral("bad.cho"), text);
    const QString staleNote = QStringLiteral("press Find path to update");
    // With no path on show there is nothing to go stale.
    w.openSong(bad);
    QVERIFY2(w.message().contains(message), qPrintable(w.message()));
    QVERIFY(!w.message().contains(staleNote));
    QVERIFY(!w.tool().isStale());

    // A good song is shown first, and its boxes and symbols are kept to check that the failed open
    // below leaves them untouched.
    w.openSong(w.write(QStringLiteral("small.cho"), RoadSong));
    const QStringList boxes = w.boxLines();
    const QString symbols = w.symbols();
    w.openSong(bad);
    QVERIFY2(w.message().contains(message), qPrintable(w.message()));
    QCOMPARE(w.symbols(), symbols);
    QCOMPARE(w.boxLines(), boxes);
    // The label, symbols and Export all still belong to the old song.
    QCOMPARE(w.label("songLabel")->text(), QStringLiteral("Song: Down the Road — capo 2"));
    QVERIFY(w.driver->action("actExportSong")->isEnabled());
    // The old song's path is still on show, marked stale until found again.
    QVERIFY(w.tool().isStale());
    QVERIFY2(w.message().contains(staleNote), qPrintable(w.message()));
    // find recomputes from the symbols on show. It clears the stale mark and the message and gives
    // back the same boxes.
    w.tool().find();
    QVERIFY(!w.tool().isStale());
    QCOMPARE(w.message(), QString());
    QCOMPARE(w.boxLines(), boxes);
}

void SongWindowTest::theUnknownChordsListedCanBeSkipped()
{
    Window w;
    // The song has two unknown chords on two lines, and both must be reported at once, each with
    // its line number, not only the first.
    w.openSong(w.write(QStringLiteral("bad.cho"), "{title: Bad}\n[G]one [Jm7]two\n[Ice]x [C]y\n"));
    QVERIFY2(w.message().contains(QStringLiteral("bad.cho line 2: unknown chord 'Jm7'")),
             qPrintable(w.message()));
    QVERIFY2(w.message().contains(QStringLiteral("bad.cho line 3: unknown chord 'Ice'")),
             qPrintable(w.message()));
    auto* skip = w.tool().findChild<QPushButton*>(QStringLiteral("btnSkipUnknown"));
    QVERIFY(skip && skip->isVisible());
    QCOMPARE(skip->accessibleName(), QStringLiteral("Skip unknown chords"));
    // After the click, one warning is expected per dropped chord, and only G and C remain of the
    // four changes.
    QTest::mouseClick(skip, Qt::LeftButton);
    // What was dropped stays in view, as warnings rather than an error.
    const QStringList warnings = w.message().split(u'\n');
    QCOMPARE(warnings.size(), 2);
    for (const QString& warning : warnings)
        QVERIFY2(warning.startsWith(QStringLiteral("Warning: bad.cho line ")) &&
                     warning.endsWith(QStringLiteral("skipped")),
                 qPrintable(warning));
    QCOMPARE(w.symbols(), QStringLiteral("G C"));
    QVERIFY(!skip->isVisible());
    QVERIFY(w.driver->action("actExportSong")->isEnabled());
}

void SongWindowTest::theSongFollowsTheSettingsButKeepsItsCapo_data()
{
    // choice is either an action name starting with "act" or a control name to click. stale says
    // whether the window should mark its path stale instead of choosing again. newArgs are the
    // tavrin-find options matching the new setting.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("liveResults");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<QStringList>("newArgs"); // the choice as tavrin-find options

    // Changing the main window's capo neither marks the path stale nor changes it: newArgs is
    // empty, so the path must match tavrin-find with the voice-leading style alone.
    QTest::newRow("the main window's capo is not the song's")
        << "actCapo_3" << false << false << QStringList{};
    QTest::newRow("melody string: Find path chooses again")
        << "melodyString_1" << false << true << QStringList{"--melody-string", "1"};
    QTest::newRow("live results choose again")
        << "anyMuting" << true << false << QStringList{"--muting", "any"};
}

void SongWindowTest::theSongFollowsTheSettingsButKeepsItsCapo()
{
    QFETCH(QString, choice);
    QFETCH(bool, liveResults);
    QFETCH(bool, stale);
    QFETCH(QStringList, newArgs);
    // Voice leading follows the main window's options; Strummed has its own.
    MenuPreferences remembered;
    remembered.progressionStyle = PlayingStyle::VoiceLeading;
    remembered.easeWeight = 0;
    Window w(remembered);
    // These options go into every songPathLines call to match the style set in the remembered
    // preferences.
    const QStringList voiceLeading{"--style", "voice-leading"};
    w.driver->action("actLiveResults")->setChecked(liveResults);
    const QString song = w.write(QStringLiteral("road.cho"), RoadSong);
    w.openSong(song);
    const QString changes = w.symbols();
    // The prefix decides between triggering a QAction and clicking a control through the driver.
    if (choice.startsWith(QStringLiteral("act")))
        w.driver->action(choice)->trigger();
    else
        w.driver->click(choice);
    QTest::qWait(10); // the settings are looked at once the controls have all moved
    QCOMPARE(w.tool().isStale(), stale);
    // While stale, the old choice stays on show, equal to tavrin-find without newArgs; only find()
    // brings in the new setting. With live results the new choice is expected at once, with no
    // stale step.
    if (stale) {
        QCOMPARE(w.pathLines(), songPathLines(song, changes, voiceLeading));
        w.tool().find();
        QVERIFY(!w.tool().isStale());
    }
    // The symbols never change, because only the voicings of the song's changes are chosen again.
    QCOMPARE(w.symbols(), changes);
    QCOMPARE(w.pathLines(), songPathLines(song, changes, newArgs + voiceLeading));
    QVERIFY(w.driver->action("actExportSong")->isEnabled());
}

void SongWindowTest::exportWritesWhatTavrinFindWrites()
{
    Window w;
    // With no song opened there is nothing to export.
    QVERIFY(!w.driver->action("actExportSong")->isEnabled());
    const QString song = w.write(QStringLiteral("road.cho"), RoadSong);
    w.openSong(song);
    // No extension typed: the song's own is added.
    w.desktop.saveAnswer = {w.folder.filePath(QStringLiteral("out")), {}};
    w.driver->action("actExportSong")->trigger();
    QCOMPARE(w.desktop.saveRequests.size(), 1);
    // The suggested name is the song's base name with "-shapes" before its extension, so road.cho
    // becomes road-shapes.cho.
    QCOMPARE(w.desktop.saveRequests.first().fileName, QStringLiteral("road-shapes.cho"));
    // The answer "out" had no extension, so the file lands at out.cho.
    const QString written = w.folder.filePath(QStringLiteral("out.cho"));
    const QString expected = w.folder.filePath(QStringLiteral("expected.cho"));
    // tavrin-find writes its own ChordPro export of the same song to expected.cho, for a
    // byte-for-byte comparison.
    runFindWith({QStringLiteral("--song"), song, QStringLiteral("--chordpro"), expected});
    QVERIFY(!contentOf(expected).isEmpty());
    QCOMPARE(contentOf(written), contentOf(expected));
    // A successful export records its folder. The refusing export test checks that a failed one
    // leaves this empty.
    QCOMPARE(w.driver->window->menuPreferences().lastExportFolder, w.folder.path());
    // An extension typed is kept, whichever ChordPro uses.
    w.desktop.saveAnswer = {w.folder.filePath(QStringLiteral("again.pro")), {}};
    w.driver->action("actExportSong")->trigger();
    QCOMPARE(contentOf(w.folder.filePath(QStringLiteral("again.pro"))), contentOf(expected));

    // Symbols typed over the song make it a progression: nothing to export.
    QLineEdit* symbols = w.tool().findChild<QLineEdit*>("edtProgression");
    // The keys go into the focused symbols box, changing its text away from the song's changes.
    symbols->setFocus();
    QTest::keyClicks(symbols, QStringLiteral(" Am"));
    QVERIFY(!w.driver->action("actExportSong")->isEnabled());

    // chordii is an independent check that the exported file is valid ChordPro; the test is
    // skipped, not failed, when it is absent.
    if (QStandardPaths::findExecutable(QStringLiteral("chordii")).isEmpty())
        QSKIP("chordii is not installed (scripts/install-deps test installs it)");
    QProcess chordii;
    chordii.start(QStringLiteral("chordii"),
                  {QStringLiteral("-o"), QStringLiteral("/dev/null"), written});
    // The output goes to /dev/null because only the exit status matters; the process gets up to 30
    // seconds.
    QVERIFY(chordii.waitForFinished(30000));
    QCOMPARE(chordii.exitCode(), 0);
}

// A song just under the reader's limit passes it once its defines are added:
// a message naming the limit, and nothing written.
void SongWindowTest::exportRefusesASongTheReaderWouldRefuse()
{
    Window w;
    QByteArray text = "{title: Long}\n[G]a [C]b [D]c\n";
    const QByteArray verse = "la la la la la la la la la la la la la la la la la la la\n";
    // Verses are added only while the text stays within MaxSongBytes. The song therefore opens
    // without a message and ends less than one verse short of the limit.
    while (text.size() + verse.size() <= static_cast<qsizetype>(MaxSongBytes))
        text += verse;
    w.openSong(w.write(QStringLiteral("long.cho"), text));
    QCOMPARE(w.message(), QString());
    const QString written = w.folder.filePath(QStringLiteral("long-shapes.cho"));
    w.desktop.saveAnswer = {written, {}};
    w.driver->action("actExportSong")->trigger();
    // The refusal comes through the notifier exactly once and names both the target path and the
    // limit.
    QCOMPARE(w.driver->notifier.messages.size(), 1);
    const QString message = w.driver->notifier.messages.first();
    QVERIFY2(message.contains(written) && message.contains(QStringLiteral("1 MiB")),
             qPrintable(message));
    // Nothing, not even a partial file, may be left at the target.
    QVERIFY(!QFile::exists(written));
    QCOMPARE(w.driver->window->menuPreferences().lastExportFolder, QString());
}

void SongWindowTest::copyAsChordProPutsADefinePerSelectedLine_data()
{
    // The columns are the tuning, the controls to click before searching, the rows of the found
    // list to select, and the clipboard text expected.
    QTest::addColumn<QString>("tuning");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("clipboard");
    // Rows 0 and 2 both take the title Cmaj, so the second selected one becomes Cmaj_2.
    QTest::newRow("the chord's title names each line, numbered from the second")
        << "Standard" << QStringList{} << QList<int>{0, 2}
        << "{define: Cmaj base-fret 1 frets x x x 0 1 0}\n"
           "{define: Cmaj_2 base-fret 1 frets x x 2 0 1 x}\n";
    QTest::newRow("tones no chord has: the name the shape is given")
        << "Standard" << QStringList{"tone_7", "tone_2"} << QList<int>{0}
        << "{define: Cadd9/D base-fret 1 frets x x 0 x 1 0}\n";
    QTest::newRow("a shape nothing names: the title's root")
        << "Standard" << QStringList{"tone_10", "tone_11"} << QList<int>{0}
        << "{define: C base-fret 1 frets x 3 2 3 0 3}\n";
    // The ukulele has four strings, so the frets list has four values.
    QTest::newRow("another instrument: its selector, as a written song has it")
        << "Ukulele" << QStringList{} << QList<int>{0}
        << "{define-ukulele: Cmaj base-fret 1 frets 0 0 0 x}\n";
}

void SongWindowTest::copyAsChordProPutsADefinePerSelectedLine()
{
    QFETCH(QString, tuning);
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, rows);
    QFETCH(QString, clipboard);
    // The designated initializer sets only the tuning and leaves the other preferences at their
    // defaults.
    Window w(MenuPreferences{.tuning = tuning});
    for (const QString& click : std::as_const(clicks))
        w.driver->click(click);
    w.driver->find();
    QItemSelectionModel* selection = w.driver->foundList()->selectionModel();
    // The selection is cleared to show that Copy as ChordPro follows the selection: it is disabled
    // with nothing selected.
    selection->clear();
    QVERIFY(!w.driver->action("actCopyChordPro")->isEnabled());
    for (const int row : std::as_const(rows))
        selection->select(w.driver->foundList()->model()->index(row, 0),
                          QItemSelectionModel::Select);
    QVERIFY(w.driver->action("actCopyChordPro")->isEnabled());
    w.driver->action("actCopyChordPro")->trigger();
    QCOMPARE(w.desktop.clipboard, clipboard);
}

QTEST_MAIN(SongWindowTest)
#include "songwindow_test.moc"
