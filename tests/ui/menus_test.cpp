// The menu bar, its dialogs, the menu choices remembered between runs, and
// the start-up error box.

#include "windowdriver.h"

#include "ui/captionfit.h"
#include "ui/helpdialogs.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <optional>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavrin;

namespace {

// Directory from the build-time macro, used for every window opened here except the ones that test
// a settings file of their own.
const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);

QStringList menuTitles(const QMenuBar& bar)
{
    QStringList titles;
    // Titles keep their '&' mnemonic markers, as the expected list shows.
    for (const QAction* action : bar.actions())
        titles << action->text();
    return titles;
}

// Dialogs open without blocking, as children of the window.
QDialog* openDialog(const WindowDriver& w, const QString& name)
{
    auto* dialog = w.window->findChild<QDialog*>(name);
    // qFatal stops the whole run when the dialog is absent or hidden, so callers use the pointer
    // without a check.
    if (!dialog || !dialog->isVisible())
        qFatal("dialog %s is not open", qPrintable(name));
    return dialog;
}

// The items of every menu and submenu, separators aside.
qsizetype reachableItems(const QWidget& menu)
{
    qsizetype count = 0;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator())
            continue;
        if (item->menu())
            count += reachableItems(*item->menu());
        // An action counts only when it sits in a QMenu, so the menu bar's own titles are not
        // counted but everything under them is; a submenu entry counts as one plus its items.
        count += menu.inherits("QMenu") ? 1 : 0;
    }
    return count;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write is treated like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Every remembered choice away from its default.
const MenuPreferences EveryChoiceChanged{.liveResults = true,
                                         .lastExportFolder = QStringLiteral("/songs"),
                                         .noteNames = NoteNames::German,
                                         .tuning = QStringLiteral("DADGAD"),
                                         .capo = 5,
                                         .openAnywhere = true,
                                         .leftHanded = true,
                                         .allowUnisons = true,
                                         .easiestFirst = true,
                                         .dotLabels = DotLabels::Intervals,
                                         .playOnSelect = true,
                                         .strum = Strum::Arpeggio,
                                         .progressionStyle = PlayingStyle::VoiceLeading,
                                         .easeWeight = 250};

// The defaults with one row of the choices table copied from `changed`.
MenuPreferences withRow(const PreferenceField& field, const MenuPreferences& changed,
                        MenuPreferences into = {})
{
    // write turns the field's value in changed into its stored form and read puts it into into, so
    // only that field moves away from into's values.
    field.read(into, field.write(changed));
    return into;
}

} // namespace

class MenusTest : public QObject {
    Q_OBJECT

private slots:
    void menuBarHoldsTheFirstItems();
    void shortcutsListEveryMenuItem();
    void aboutNamesVersionAndDataDirectory();
    void liveResultsRememberedBetweenRuns();
    void settingsFileRoundTrip();
    void eachRememberedChoiceReadsBack_data();
    void eachRememberedChoiceReadsBack();
    void theChoicesTableCoversEveryChoice();
    void brokenSettingsFileGivesDefaults_data();
    void brokenSettingsFileGivesDefaults();
    void unparsedSettingsKeepTheirKeysAndACopy();
    void errorBoxWrapsLongMessages_data();
    void errorBoxWrapsLongMessages();
};

void MenusTest::menuBarHoldsTheFirstItems()
{
    const auto w = WindowDriver::shown(FixtureDir);
    const auto* bar = w->control<QMenuBar>("menuBar");
    QCOMPARE(menuTitles(*bar),
             (QStringList{"&File", "&Edit", "&Guitar", "&View", "&Sound", "&Tools", "&Help"}));
    QCOMPARE(w->action("actQuit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QVERIFY(w->action("actLiveResults")->isCheckable());
    QVERIFY(!w->action("actLiveResults")->isChecked());
    // The layout below keeps its place: the fretboard starts right under the menu.
    QCOMPARE(w->control("fretboard")->mapTo(w->window.get(), QPoint(0, 0)).y(),
             bar->height() + w->control("fretboard")->y());
}

void MenusTest::shortcutsListEveryMenuItem()
{
    const auto w = WindowDriver::shown(FixtureDir);
    auto* bar = w->control<QMenuBar>("menuBar");
    QList<ShortcutRow> rows = shortcutRows(*bar);
    const auto keysOf = [&rows](const QString& command) {
        for (const ShortcutRow& row : rows)
            if (row.command == command)
                return row.keys;
        // A command that is not found yields this text, so the comparison fails and shows what is
        // missing.
        return QStringLiteral("(not listed)");
    };
    QCOMPARE(keysOf(QStringLiteral("File > Quit")),
             QKeySequence(Qt::CTRL | Qt::Key_Q).toString(QKeySequence::NativeText));
    // Items with no shortcut of their own are listed by the Alt key path through their mnemonics.
    QCOMPARE(keysOf(QStringLiteral("View > Live results")), QStringLiteral("Alt+V, L"));
    QCOMPARE(keysOf(QStringLiteral("Sound > Play")), QStringLiteral("Space"));
    QCOMPARE(keysOf(QStringLiteral("Edit > Copy")),
             QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    QCOMPARE(keysOf(QStringLiteral("View > Rule funnel…")), QStringLiteral("Alt+V, F"));

    // Every item a user can reach is listed once, a submenu's items right
    // after it and one step further in.
    QCOMPARE(rows.size(), reachableItems(*bar));
    const auto rowOf = [&rows](const QString& command) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].command == command)
                return i;
        return qsizetype{-1};
    };
    // Each submenu row is at depth 0 and is directly followed by its first item at depth 1 with
    // that item's keys; Tuning's first item has no keys.
    for (const auto& [submenu, first, keys] : {std::tuple{"Guitar > Tuning", "Standard", ""},
                                               {"Guitar > Capo", "None", "Alt+G, C, N"},
                                               {"View > Order", "Search order", "Alt+V, O, S"},
                                               {"View > Dot labels", "None", "Alt+V, D, N"},
                                               {"Sound > Strum", "Down", "Alt+S, T, D"}}) {
        const qsizetype at = rowOf(QString::fromUtf8(submenu));
        QVERIFY2(at >= 0 && at + 1 < rows.size(), submenu);
        QCOMPARE(rows[at].depth, 0);
        QCOMPARE(rows[at + 1].command, QString::fromUtf8(first));
        QCOMPARE(rows[at + 1].depth, 1);
        QCOMPARE(rows[at + 1].keys, QString::fromUtf8(keys));
    }

    // An item added later is listed without further work.
    w->control<QMenu>("menuHelp")->addAction(QStringLiteral("&Tips"));
    rows = shortcutRows(*bar);
    // An action added at run time shows up in a new shortcutRows call, with keys built from the
    // menu and item mnemonics.
    QCOMPARE(rows.last().command, QStringLiteral("Help > Tips"));
    QCOMPARE(rows.last().keys, QStringLiteral("Alt+H, T"));

    w->action("actShortcuts")->trigger();
    QDialog* dialog = openDialog(*w, "shortcutsDialog");
    const auto* table = dialog->findChild<QTableWidget*>("shortcutsTable");
    QCOMPARE(table->rowCount(), rows.size());
    QCOMPARE(table->item(0, 0)->text(), rows[0].command);
    const qsizetype capoNone = rowOf(QStringLiteral("Guitar > Capo")) + 1;
    // The table indents a depth-1 item by four spaces.
    QCOMPARE(table->item(static_cast<int>(capoNone), 0)->text(), QStringLiteral("    None"));
    QVERIFY(!dialog->accessibleName().isEmpty());
    dialog->close();
}

void MenusTest::aboutNamesVersionAndDataDirectory()
{
    const auto w = WindowDriver::shown(FixtureDir);
    w->action("actAbout")->trigger();
    QDialog* dialog = openDialog(*w, "aboutDialog");
    const QString text = dialog->findChild<QLabel*>("aboutLabel")->text();
    // The about text must show the version and the data directory the window was opened from.
    QVERIFY2(text.contains(QStringLiteral("1.01")), qPrintable(text));
    QVERIFY2(text.contains(FixtureDir), qPrintable(text));
    QVERIFY(!dialog->accessibleName().isEmpty());
    dialog->close();
}

void MenusTest::liveResultsRememberedBetweenRuns()
{
    MenuPreferences remembered;
    remembered.liveResults = true;
    const auto w = WindowDriver::shown(FixtureDir, remembered);
    QVERIFY(w->action("actLiveResults")->isChecked());
    // The settings on screen are answered as soon as the window is up.
    QTRY_VERIFY(w->foundList()->model()->rowCount() > 0);
    // Results produced by live searching at start-up do not beep.
    QCOMPARE(w->notifier.beeps, 0);
}

void MenusTest::settingsFileRoundTrip()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tavrin.conf");
    SettingsPreferences preferences(file);
    // A file that does not exist yet loads as the defaults.
    QCOMPARE(preferences.load(), MenuPreferences{});
    const MenuPreferences changed{.liveResults = true, .lastExportFolder = dir.filePath("songs")};
    preferences.save(changed);
    QCOMPARE(SettingsPreferences(file).load(), changed);
    preferences.save(MenuPreferences{});
    // Saving the defaults over a saved choice switches it back off in the file.
    QCOMPARE(SettingsPreferences(file).load().liveResults, false);
}

void MenusTest::eachRememberedChoiceReadsBack_data()
{
    QTest::addColumn<int>("row");
    const std::vector<PreferenceField>& fields = preferenceFields();
    // One row per field of the choices table, named by its settings key.
    for (std::size_t i = 0; i < fields.size(); ++i)
        QTest::newRow(qPrintable(fields[i].key)) << static_cast<int>(i);
}

// One choice changed, the file read again: that choice comes back, and the
// others keep their defaults.
void MenusTest::eachRememberedChoiceReadsBack()
{
    QFETCH(int, row);
    const PreferenceField& field = preferenceFields()[static_cast<std::size_t>(row)];
    const MenuPreferences changed = withRow(field, EveryChoiceChanged);
    // The changed value must differ from the default, or the round trip would prove nothing.
    QVERIFY(changed != MenuPreferences{});
    QTemporaryDir dir;
    const QString file = dir.filePath("tavrin.conf");
    SettingsPreferences(file).save(changed);
    QCOMPARE(SettingsPreferences(file).load(), changed);
}

// A choice missing from the table would never be read back.
void MenusTest::theChoicesTableCoversEveryChoice()
{
    MenuPreferences copied;
    for (const PreferenceField& field : preferenceFields())
        copied = withRow(field, EveryChoiceChanged, copied);
    QCOMPARE(copied, EveryChoiceChanged);
}

void MenusTest::brokenSettingsFileGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("contents");
    // sizeof minus one drops the terminating NUL, and the length-taking constructor keeps the
    // bytes after the embedded NUL.
    static const char garbage[] = "\x00\xff\xfe[[[\x01\x02=\n";
    QTest::newRow("binary garbage") << QByteArray(garbage, sizeof garbage - 1);
    QTest::newRow("value of the wrong kind") << QByteArray("[view]\nliveResults=@Variant(\\0)\n");
    QTest::newRow("menu choices out of range")
        << QByteArray("[guitar]\ncapo=13\ntuning=\nleftHanded=yes\nopenAnywhere=1\n"
                      "[view]\ndotLabels=bold\neasiestFirst=maybe\n"
                      "[sound]\nstrum=sideways\nplayOnSelect=\n");
    // The three bracketed values are markers that pick a special setup in the test instead of file
    // contents.
    QTest::newRow("a directory in its place") << QByteArray("(directory)");
    QTest::newRow("unreadable") << QByteArray("(unreadable)");
    QTest::newRow("a FIFO in its place") << QByteArray("(fifo)");
}

// A FIFO nobody writes to would hold up whoever opens it for reading. Should
// the settings be opened after all, a writer hands them non-default choices
// after a while, so the test fails instead of hanging.
class FifoWriter {
public:
    explicit FifoWriter(const QString& path) : m_path(path.toStdString())
    {
        // The FIFO is readable and writable by the owner only; failing to make it stops the run.
        if (::mkfifo(m_path.c_str(), 0600) != 0)
            qFatal("cannot make a FIFO");
        m_thread = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            // Nobody reading: the open fails at once and nothing is written.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                return;
            const char text[] = "[view]\nliveResults=true\n";
            [[maybe_unused]] const auto written = ::write(fd, text, sizeof text - 1);
            ::close(fd);
        });
    }
    // Joining here keeps the thread from outliving m_path and avoids destroying a joinable
    // std::thread.
    ~FifoWriter() { m_thread.join(); }

private:
    std::string m_path;
    std::thread m_thread;
};

void MenusTest::brokenSettingsFileGivesDefaults()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString file = dir.filePath("tavrin.conf");
    // Held in an optional so a writer exists only for the FIFO row and is joined when the test
    // ends.
    std::optional<FifoWriter> fifo;
    if (contents == "(directory)") {
        QVERIFY(QDir(dir.path()).mkdir("tavrin.conf"));
    } else if (contents == "(fifo)") {
        fifo.emplace(file);
    } else if (contents == "(unreadable)") {
        writeFile(file, "[view]\nliveResults=true\n");
        // Empty permissions clear every access bit on the file.
        QFile(file).setPermissions({});
    } else {
        writeFile(file, contents);
    }
    // Some users can still read a file with no permission bits; then the row cannot test anything
    // and is skipped.
    if (contents == "(unreadable)" && QFile(file).open(QIODevice::ReadOnly))
        QSKIP("the file stays readable to this user");
    SettingsPreferences preferences(file);
    QCOMPARE(preferences.load(), MenuPreferences{});
    FakeNotifier notifier;
    testing::FakeSoundOutput sound;
    // The window is built over the broken file with fake notifier and sound; it must come up and
    // report no message.
    const auto window = createMainWindow(FixtureDir.toStdString(), notifier, preferences, sound);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(notifier.messages.isEmpty());
    // Choosing an item writes nothing in the place of a file that is not one.
    if (contents == "(fifo)" || contents == "(directory)") {
        // Triggering a menu choice saves the settings; the path must still not become a regular
        // file.
        window->findChild<QAction*>("actLiveResults")->trigger();
        QVERIFY(!QFileInfo(file).isFile());
    }
}

// An unclosed section header costs nothing that can be read, and the file is
// copied aside, once, before a menu choice writes it again.
void MenusTest::unparsedSettingsKeepTheirKeysAndACopy()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tavrin.conf");
    // The [guitar header is never closed, yet the keys after it are read, as checked below.
    const QByteArray contents("[guitar\ncapo=3\nleftHanded=true\n[view]\nliveResults=true\n");
    writeFile(file, contents);
    SettingsPreferences preferences(file);
    MenuPreferences read = preferences.load();
    QCOMPARE(read.capo, 3);
    QVERIFY(read.leftHanded);
    QVERIFY(read.liveResults);
    read.easiestFirst = true;
    preferences.save(read);
    // Saving first copies the original bytes aside under this name.
    QFile copy(file + ".unreadable");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), contents);
    copy.close();
    QCOMPARE(SettingsPreferences(file).load(), read);
    QVERIFY(QFile::remove(copy.fileName()));
    preferences.save(MenuPreferences{});
    // After the copy is removed, a later save makes no new one, so the copy is made only once.
    QVERIFY2(!copy.exists(), "copied once");
}

void MenusTest::errorBoxWrapsLongMessages_data()
{
    QTest::addColumn<QString>("message");
    // A path of 300 characters with no spaces, far wider than a screen.
    const QString path = QStringLiteral("/home/user/") + QString(300, u'd') + "/chords.txt";
    QTest::newRow("a path far wider than the screen") << path + ": cannot open";
    QTest::newRow("many words") << QString("Wrong chord skeleton at m7 ").repeated(40);
    QTest::newRow("a short message") << QStringLiteral("Wrong muting pattern: ooooo");
}

void MenusTest::errorBoxWrapsLongMessages()
{
    QFETCH(QString, message);
    const auto box = createMessageBox(message);
    QCOMPARE(box->windowTitle(), QStringLiteral("Tavrin"));
    box->adjustSize();
    const QRect screen = box->screen()->availableGeometry();
    // The box's preferred width must fit the screen's available width.
    QVERIFY2(box->sizeHint().width() <= screen.width(), qPrintable(QString::number(box->width())));
    // Nothing is lost: only line breaks were put in.
    QString shown = box->text();
    shown.remove(u'\n');
    QString original = message;
    original.remove(u' ');
    // Line breaks and spaces are removed from both texts before comparing, so wrapping may either
    // replace spaces or add breaks, but no character may be lost.
    QCOMPARE(shown.remove(u' '), original);
}

QTEST_MAIN(MenusTest)
#include "menus_test.moc"
