#include "windowdriver.h"

#include "cli/findcommand.h"
#include "search/ruletable.h"
#include "shared/findrun.h"

#include <QTest>

#include <sstream>

using namespace tavrin;

namespace {

const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);
const QStringList AllTones{"0,1,2,3,4,5,6,7,8,9,10,11"};

// Each interval filter's box in the window and its name in tavrin-find, as
// the rules declare them.
QList<QPair<QString, QString>> filterBoxes()
{
    QList<QPair<QString, QString>> boxes;
    for (const RuleRow& row : ruleTable())
        if (row.control == RuleControl::IntervalFilter)
            boxes.append({QStringLiteral("intervalFilter_%1").arg(boxes.size()),
                          QString::fromLatin1(row.option)});
    return boxes;
}
const QList<QPair<QString, QString>> FilterBoxes = filterBoxes();

QList<int> toneList(const QString& text)
{
    QList<int> tones;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts))
        tones << item.toInt();
    return tones;
}

// Sets the controls as tavrin-find reads the same options: the chord's
// skeleton first, then the tones and essential tones given, then the rest.
void applyOptions(const WindowDriver& w, const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == u"--wide") {
            w.click("wideSpan");
            continue;
        }
        const QString value = args[++i];
        if (option == u"--key") {
            auto* keys = w.control<QListWidget>("keyList");
            keys->setCurrentItem(keys->findItems(value, Qt::MatchExactly).first());
        } else if (option == u"--chord") {
            w.selectChord(value);
        } else if (option == u"--tones" || option == u"--essential") {
            const bool tones = option == u"--tones";
            const QList<int> on = toneList(value);
            for (int t = 0; t < 12; ++t)
                w.setChecked(QStringLiteral("%1_%2").arg(tones ? "tone" : "essential").arg(t),
                             on.contains(t));
        } else if (option == u"--melody" || option == u"--bass") {
            w.click((option == u"--melody" ? "melodyNote_" : "bass_") + value);
        } else if (option == u"--melody-string") {
            const QStringList names{"any", "E", "B", "G", "D"};
            w.click(QStringLiteral("melodyString_%1").arg(names.indexOf(value)));
        } else if (option == u"--doubling") {
            w.click(value == u"on" ? "doublingOn" : "doublingOff");
        } else if (option == u"--muting") {
            w.click(value == u"any" ? "anyMuting" : "standardMuting");
        } else if (option == u"--filters") {
            const QStringList on = value.split(u',');
            for (const auto& [box, name] : FilterBoxes)
                w.setChecked(box, value == u"all" || on.contains(name));
        } else {
            qFatal("option not handled here: %s", qPrintable(option));
        }
    }
}

// What tavrin-find prints: the found lines, then the status line.
QStringList findCommandOutput(QStringList args)
{
    args << "--data" << FixtureDir;
    std::vector<std::string> argv;
    for (const QString& arg : args)
        argv.push_back(arg.toStdString());
    const tests::FindRun run = tests::runFindCaptured(argv, {});
    if (!run.err.empty())
        qFatal("tavrin-find: %s", run.err.c_str());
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
    QTest::newRow("past the limit") << (QStringList{"--tones"} + AllTones +
                                        QStringList{"--essential", "", "--wide", "--doubling", "on",
                                                    "--muting", "any", "--filters", "none"});
    QTest::newRow("no tone ticked") << QStringList{"--tones", ""};
}

void FindParityTest::windowListsWhatFindCommandPrints()
{
    QFETCH(QStringList, args);

    WindowDriver w(FixtureDir);
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    applyOptions(w, args);
    w.find();

    const QStringList expected = findCommandOutput(args);
    QCOMPARE(w.foundLines() << w.status(), expected);
    QCOMPARE(w.notifier.beeps, 1);
}

QTEST_MAIN(FindParityTest)
#include "findparity_test.moc"
