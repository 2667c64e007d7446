/*
 * Checks that the window lists the same voicings and status as the tavrin-find command for one set
 * of options. applyOptions sends the tones, key, chord, melody and bass through the command's own
 * parser and choicesOf into showChoices, then clicks the window's other controls by the option
 * names. findCommandOutput runs the command in-process on the same fixture tables and splits what
 * it printed into lines. The test compares the window's lines plus its status line with that
 * output, and expects exactly one beep from the search.
 */
#include "windowdriver.h"

#include "cli/findcommand.h"
#include "cli/options.h"
#include "search/ruletable.h"
#include "session/tables.h"
#include "shared/findrun.h"

#include <QTest>

#include <sstream>

using namespace tavrin;

namespace {

const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);
// One string holding all twelve tones, so after "--tones" it is a single argument.
const QStringList AllTones{"0,1,2,3,4,5,6,7,8,9,10,11"};

// Each interval filter's box in the window and its name in tavrin-find, as
// the rules declare them.
QList<QPair<QString, QString>> filterBoxes()
{
    // Boxes are numbered in the order of the interval-filter rows: the third such row is
    // intervalFilter_2, since the count is taken before appending.
    QList<QPair<QString, QString>> boxes;
    for (const RuleRow& row : ruleTable())
        if (row.control == RuleControl::IntervalFilter)
            boxes.append({QStringLiteral("intervalFilter_%1").arg(boxes.size()),
                          QString::fromLatin1(row.option)});
    return boxes;
}
// Built once, shared by the data rows and applyOptions.
const QList<QPair<QString, QString>> FilterBoxes = filterBoxes();

std::vector<std::string> argVector(const QStringList& args)
{
    std::vector<std::string> argv;
    for (const QString& arg : args)
        argv.push_back(arg.toStdString());
    return argv;
}

// The tones, key, chord, melody and bass go through the core request
// tavrin-find makes of its options, and the window shows its answer; the
// other controls are clicked as the options name them.
void applyOptions(const WindowDriver& w, const QStringList& args)
{
    // Parse, table and choice errors each fail the test; QVERIFY returns only from this helper, so
    // the test checks currentTestFailed afterwards.
    const ParsedOptions parsed = parseFindOptions(argVector(args));
    QVERIFY2(parsed.options, parsed.error.c_str());
    const LoadResult loaded = loadTables(FixtureDir.toStdString());
    QVERIFY2(loaded.tables, loaded.error.c_str());
    const ChoicesOfOptions made = choicesOf(*parsed.options, loaded.tables->chords);
    QVERIFY2(made.choices, made.error.c_str());
    // The window shows the same choices the command builds from these options.
    w.window->showChoices(*made.choices);
    // Options handled by showChoices are still stepped over here, their value taken by the ++i
    // below.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        // --wide takes no value; every other option takes the next argument.
        if (option == u"--wide") {
            w.click("wideSpan");
            continue;
        }
        const QString value = args[++i];
        if (option == u"--melody-string") {
            const QStringList names{"any", "E", "B", "G", "D"};
            // The box index is the value's place in the list: "B" is index 2, so melodyString_2 is
            // clicked.
            w.click(QStringLiteral("melodyString_%1").arg(names.indexOf(value)));
        } else if (option == u"--doubling") {
            w.click(value == u"on" ? "doublingOn" : "doublingOff");
        } else if (option == u"--muting") {
            w.click(value == u"any" ? "anyMuting" : "standardMuting");
        } else if (option == u"--filters") {
            const QStringList on = value.split(u',');
            // "all" ticks every filter; any other value ticks exactly the names listed and unticks
            // the rest.
            for (const auto& [box, name] : FilterBoxes)
                w.setChecked(box, value == u"all" || on.contains(name));
        }
    }
}

// What tavrin-find prints: the found lines, then the status line.
QStringList findCommandOutput(QStringList args)
{
    // args is taken by value, so adding --data leaves the caller's list untouched.
    args << "--data" << FixtureDir;
    const tests::FindRun run = tests::runFindCaptured(argVector(args), {});
    // Anything printed to the error stream stops the whole run.
    if (!run.err.empty())
        qFatal("tavrin-find: %s", run.err.c_str());
    // Blank lines are dropped so the list holds just the found lines and the status line.
    return QString::fromStdString(run.out).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class FindParityTest : public QObject {
    Q_OBJECT

private slots:
    void windowListsWhatFindCommandPrints_data();
    void windowListsWhatFindCommandPrints();
};

void FindParityTest::windowListsWhatFindCommandPrints_data()
{
    QTest::addColumn<QStringList>("args");

    QTest::newRow("first chord, every control at its default") << QStringList{};
    QTest::newRow("major triad, no filter, any pattern, doubling on") << QStringList{
        "--chord", "maj", "--doubling", "on", "--muting", "any", "--filters", "none"};
    QTest::newRow("G minor seventh, wide window")
        << QStringList{"--key", "G", "--chord", "m7", "--wide"};
    QTest::newRow("melody on the fifth, on the B string") << QStringList{
        "--chord", "maj", "--melody", "7", "--melody-string", "B", "--doubling", "on"};
    QTest::newRow("A seventh with its third in the bass")
        << QStringList{"--key", "A#/Bb", "--chord", "7", "--bass", "4", "--muting", "any"};
    QTest::newRow("hand-picked tones, two of them essential")
        << QStringList{"--tones", "0,4,7,11", "--essential", "0,11", "--doubling", "on"};
    QTest::newRow("interval filters against a crowded chord") << QStringList{
        "--tones", "0,1,3,4,9,10,11", "--essential", "", "--muting", "any", "--doubling", "on"};
    // One filter at a time, on a chord where each removes different voicings.
    for (const auto& [box, name] : FilterBoxes)
        QTest::newRow(qPrintable("only the filter " + name))
            << QStringList{"--tones", "0,1,3,4,9,10,11", "--essential", "",          "--muting",
                           "any",     "--doubling",      "on",          "--filters", name};
    QTest::newRow("every tone, nothing essential, melody on the fifth")
        << (QStringList{"--tones"} + AllTones +
            QStringList{"--essential", "", "--wide", "--muting", "any", "--filters", "none",
                        "--melody", "7"});
    // Doubling on with every tone and nothing essential, so the search runs past its limit; both
    // sides must report it alike.
    QTest::newRow("past the limit") << (QStringList{"--tones"} + AllTones +
                                        QStringList{"--essential", "", "--wide", "--doubling", "on",
                                                    "--muting", "any", "--filters", "none"});
    QTest::newRow("no tone ticked") << QStringList{"--tones", ""};
}

void FindParityTest::windowListsWhatFindCommandPrints()
{
    QFETCH(QStringList, args);

    // Built directly and shown by hand; the test stops if no window was made.
    WindowDriver w(FixtureDir);
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    applyOptions(w, args);
    // A failed option step leaves the window half set, so the comparison is skipped.
    if (QTest::currentTestFailed())
        return;
    w.find();

    const QStringList expected = findCommandOutput(args);
    // The found lines followed by the status line must match the command's output line for line.
    QCOMPARE(w.foundLines() << w.status(), expected);
    // The search must beep exactly once.
    QCOMPARE(w.notifier.beeps, 1);
}

QTEST_MAIN(FindParityTest)
#include "findparity_test.moc"
