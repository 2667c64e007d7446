/*
 * Tests how the window starts when the chord or muting table in its data directory is broken,
 * missing or empty. Each data-error row writes the two table files into a fresh temporary
 * directory, or leaves one out, then calls createMainWindow with fake notifier, in-memory
 * preferences and fake sound. It expects no window, exactly one message and no beep. The empty
 * chord table is instead driven through WindowDriver, because that window must open and search.
 */
#include "windowdriver.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrin;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void dataErrorShowsMessageAndNoWindow_data();
    void dataErrorShowsMessageAndNoWindow();
    void emptyChordTableOpensWithNothingTicked();
};

namespace {

const QByteArray GoodChords = "maj\nO---O--O----\n";
const QByteArray GoodMuting = "oooooo\n..oooo\n";
// Marker contents: writeFile compares by value and skips the file, so the loader finds it absent.
const QByteArray Missing = "(missing)";

void writeFile(const QString& path, const QByteArray& contents)
{
    if (contents == Missing)
        return;
    QFile file(path);
    // A failed open or a short write stops the whole run with qFatal rather than failing one row.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

void StartupTest::dataErrorShowsMessageAndNoWindow_data()
{
    QTest::addColumn<QByteArray>("chords");
    QTest::addColumn<QByteArray>("muting");
    QTest::addColumn<QString>("message"); // empty: the loader's own wording

    // The expected text keeps the trailing space of the name line "m7 ", so the comparison also
    // checks that the message quotes the line unchanged.
    QTest::newRow("skeleton with a trailing space")
        << QByteArray("maj\nO---O--O----\nm7 \nO--O---o--O- \n") << GoodMuting
        << "Wrong chord skeleton at m7 ";
    QTest::newRow("chord name without a skeleton")
        << QByteArray("maj\nO---O--O----\nsus4\n") << GoodMuting << "Wrong chord skeleton at sus4";
    QTest::newRow("muting pattern too short")
        << GoodChords << QByteArray("oooooo\nooooo\n") << "Wrong muting pattern: ooooo";
    QTest::newRow("muting file missing") << GoodChords << Missing << QString();
    QTest::newRow("chord file missing") << Missing << GoodMuting << QString();
}

void StartupTest::dataErrorShowsMessageAndNoWindow()
{
    QFETCH(QByteArray, chords);
    QFETCH(QByteArray, muting);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("chords.txt"), chords);
    writeFile(dir.filePath("muting.txt"), muting);
    // For the missing-file rows the expected wording comes from loadTables on the same directory,
    // so the window must pass the loader's error on word for word.
    if (message.isEmpty())
        message = QString::fromStdString(loadTables(dir.path().toStdString()).error);
    // Guards that the row really fails to load; otherwise the comparison below would expect one
    // empty message.
    QVERIFY(!message.isEmpty());

    FakeNotifier notifier;
    MemoryPreferences preferences;
    testing::FakeSoundOutput sound;
    const std::unique_ptr<MainWindow> window =
        createMainWindow(dir.path().toStdString(), notifier, preferences, sound);
    QVERIFY(!window);
    QCOMPARE(notifier.messages, QStringList{message});
    QCOMPARE(notifier.beeps, 0);
    // No top-level widget at all means nothing was built and left hidden.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void StartupTest::emptyChordTableOpensWithNothingTicked()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty byte array still creates the file, with zero bytes; write returns 0, which equals
    // the size.
    writeFile(dir.filePath("chords.txt"), QByteArray());
    writeFile(dir.filePath("muting.txt"), GoodMuting);

    WindowDriver w(dir.path());
    QVERIFY(w.window);
    for (int i = 0; i < 12; ++i)
        QVERIFY(!w.tone(i)->isChecked());
    w.find();
    QCOMPARE(w.status(), QStringLiteral("0 voicings found"));
    // A search with no tone ticked reports zero voicings and beeps once.
    QCOMPARE(w.notifier.beeps, 1);

    w.click(QStringLiteral("tone_0"));
    w.click(QStringLiteral("doublingOn"));
    w.click(QStringLiteral("anyMuting"));
    w.find();
    // Tone 0 with doubling and any muting finds voicings even though the chord table is empty.
    QVERIFY(w.status() != QStringLiteral("0 voicings found"));
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
