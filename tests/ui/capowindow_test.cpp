// Edit > Transpose Up and Down and Tools > Suggest capo… on the progression
// window: the song or the typed symbols renamed on screen, through the same
// core requests as tavrin-find.

#include "windowdriver.h"

#include "cli/findcommand.h"
#include "ui/desktop.h"
#include "ui/progressionwindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sstream>

using namespace tavrin;

namespace {

// The test executable's directory serves as the data directory for both the window and runFind, so
// both read the same tables.
QString dataDir() { return QCoreApplication::applicationDirPath(); }

// Desktop stub where only the open-file dialog answers, with openAnswer; saving returns a default
// choice, printing is declined and clipboard data is dropped.
class OpenOnlyDesktop : public Desktop {
public:
    SaveChoice askSaveFile(QWidget*, const SaveRequest&) override { return {}; }
    QString askOpenFile(QWidget*, const OpenRequest&) override { return openAnswer; }
    bool askPrint(QWidget*, QPrinter&) override { return false; }
    void setClipboard(QMimeData*) override {}

    QString openAnswer;
};

// A song in Db with the chords Db Gb Ab Bbm Db Gb Ab Db; with capo 6 these are named six semitones
// lower, as G C D Em G C D G.
const QByteArray AwkwardSong = "{title: Awkward}\n{key: Db}\n"
                               "[Db]Hello [Gb]there [Ab]my [Bbm]friend\n"
                               "[Db]Hello [Gb]there [Ab]my [Db]friend\n";

struct Window {
    std::unique_ptr<WindowDriver> driver = WindowDriver::shown(dataDir(), {});
    OpenOnlyDesktop desktop;
    QTemporaryDir folder;
    QString song;

    // Installs the stub desktop before any dialog can open and writes the song into the temporary
    // folder; a short write aborts the test run.
    Window()
    {
        driver->window->setDesktop(desktop);
        song = folder.filePath(QStringLiteral("awkward.cho"));
        QFile file(song);
        if (!file.open(QIODevice::WriteOnly) || file.write(AwkwardSong) != AwkwardSong.size())
            qFatal("cannot write the song");
    }

    // Finds the progression window by object name and dereferences it without a check, so it must
    // only be called once that window exists.
    ProgressionWindow& tool() const
    {
        return *driver->control<ProgressionWindow>(QStringLiteral("progressionDialog"));
    }
    QString symbols() const { return tool().findChild<QLineEdit*>("edtProgression")->text(); }
    QString songLabel() const { return tool().findChild<QLabel*>("songLabel")->text(); }
    QAction* toolAction(const char* name) const { return tool().findChild<QAction*>(name); }
    // The answer has to be set before the action fires, because the stub returns it from the open
    // dialog.
    void openSong()
    {
        desktop.openAnswer = song;
        driver->action("actOpenSong")->trigger();
    }
    QDialog* capoDialog() const { return tool().findChild<QDialog*>("capoDialog"); }
    QStringList capoLines() const
    {
        QStringList lines;
        auto* list = capoDialog()->findChild<QListWidget*>("capoList");
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    // Selects the row and then accepts the dialog through its OK button, which applies that row's
    // capo.
    void playAtRow(int row) const
    {
        capoDialog()->findChild<QListWidget*>("capoList")->setCurrentRow(row);
        capoDialog()
            ->findChild<QDialogButtonBox*>("capoButtons")
            ->button(QDialogButtonBox::Ok)
            ->click();
    }
};

// Runs the command-line find in process with the same data directory; its error stream is
// discarded and its output is split into lines.
QStringList findLines(const QStringList& args)
{
    std::vector<std::string> all;
    for (const QString& arg : args)
        all.push_back(arg.toStdString());
    std::ostringstream out, err;
    runFind(all, dataDir().toStdString(), out, err);
    return QString::fromStdString(out.str()).split(u'\n');
}

} // namespace

class CapoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void transposeRenamesTheSongAndTheTypedSymbols();
    void suggestCapoListsWhatTavrinFindPrintsAndPlaysTheChosenCapo();
    void aTypedProgressionsCapoIsTheGuitarMenus();
};

void CapoWindowTest::transposeRenamesTheSongAndTheTypedSymbols()
{
    Window w;
    w.openSong();
    QVERIFY(QTest::qWaitForWindowExposed(&w.tool()));
    QCOMPARE(w.symbols(), QStringLiteral("Db Gb Ab Bbm Db Gb Ab Db"));
    // Ctrl+Up in the tool and the main window's Transpose Up each raise the chords one semitone.
    // Ctrl+Down and the tool's Transpose Down then lower them back to Db.
    QTest::keyClick(&w.tool(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(w.symbols(), QStringLiteral("D G A Bm D G A D"));
    w.driver->action("actTransposeUp")->trigger(); // the main window's Edit menu
    QCOMPARE(w.symbols(), QStringLiteral("Eb Ab Bb Cm Eb Ab Bb Eb"));
    QTest::keyClick(&w.tool(), Qt::Key_Down, Qt::ControlModifier);
    w.toolAction("actProgressionTransposeDown")->trigger();
    QCOMPARE(w.symbols(), QStringLiteral("Db Gb Ab Bbm Db Gb Ab Db"));
    QVERIFY(w.songLabel().contains(QStringLiteral("Awkward")));

    auto* symbols = w.tool().findChild<QLineEdit*>("edtProgression");
    QTest::keyClicks(symbols, QStringLiteral(" "));
    // Transposing also renames the symbol before "=" and raises each fretted number by one, so
    // x02210 becomes x13321; the "x" stays.
    symbols->setText(QStringLiteral("Am=x02210 | F C"));
    w.toolAction("actProgressionTransposeUp")->trigger();
    QCOMPARE(w.symbols(), QStringLiteral("Bbm=x13321 | Gb Db"));
}

void CapoWindowTest::suggestCapoListsWhatTavrinFindPrintsAndPlaysTheChosenCapo()
{
    Window w;
    w.openSong();
    QVERIFY(QTest::qWaitForWindowExposed(&w.tool()));
    w.driver->action("actSuggestCapo")->trigger();
    QVERIFY(w.capoDialog());
    QVERIFY(QTest::qWaitForWindowExposed(w.capoDialog()));
    QStringList printed =
        findLines({QStringLiteral("--song"), w.song, QStringLiteral("--suggest-capo")});
    // Keeps the lines before the first empty line; when there is none, indexOf gives -1 and mid
    // keeps the whole list.
    printed = printed.mid(0, printed.indexOf(QString()));
    QCOMPARE(w.capoLines(), printed);
    // Finds the row starting with "capo 6" followed by two spaces, so that rows such as "capo 6x"
    // are not matched.
    const int capo6 = static_cast<int>(printed.indexOf(QRegularExpression("^capo 6  .*")));
    QVERIFY(capo6 >= 0);
    w.playAtRow(capo6);
    // The song's chords are renamed for capo 6, but the song itself is unchanged.
    QCOMPARE(w.symbols(), QStringLiteral("G C D Em G C D G"));
    QVERIFY2(w.songLabel().endsWith(QStringLiteral("capo 6")), qPrintable(w.songLabel()));
    // The main window's capo is not the song's.
    QCOMPARE(w.driver->window->instrument().capo, 0);
}

void CapoWindowTest::aTypedProgressionsCapoIsTheGuitarMenus()
{
    Window w;
    w.driver->action("actProgression")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&w.tool()));
    w.tool().findChild<QLineEdit*>("edtProgression")->setText(QStringLiteral("Db Gb Ab Bbm"));
    w.toolAction("actProgressionSuggestCapo")->trigger();
    QVERIFY(w.capoDialog());
    QStringList printed =
        findLines({QStringLiteral("--progression"), QStringLiteral("Db Gb Ab Bbm"),
                   QStringLiteral("--suggest-capo")});
    printed = printed.mid(0, printed.indexOf(QString()));
    QCOMPARE(w.capoLines(), printed);
    w.playAtRow(0);
    // For a typed progression, the chosen capo goes to the main window's instrument; its number is
    // the second space-separated field of the first printed line.
    QCOMPARE(w.driver->window->instrument().capo, printed.front().section(u' ', 1, 1).toInt());
}

QTEST_MAIN(CapoWindowTest)
#include "capowindow_test.moc"
