// The Sound menu against a fake output: what reaches it, when, and what the
// window shows when there is no sound or the sound fails.
#include "windowdriver.h"

#include "sound/synth.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>

using namespace tavrin;

namespace {

// The fixture tables come from a build-time definition; every window in these tests searches them.
const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);

// The expected samples are built the same way the window's are: a fret line is parsed into a
// Voicing and rendered in standard tuning with only the strum set. Tests can then compare played
// samples for exact equality.
std::vector<float> rendered(const QString& line, Strum strum)
{
    Voicing v;
    parseVoicing(line.toStdString(), v);
    RenderOptions options;
    options.strum = strum;
    return renderVoicing(v, StandardTuning, options);
}

// A window is shown on the fixture data and searched. The run stops if fewer than three lines are
// found, because tests use rows up to 2.
std::unique_ptr<WindowDriver> foundInList(MenuPreferences remembered = {})
{
    auto w = WindowDriver::shown(FixtureDir, remembered);
    w->find();
    if (w->foundList()->model()->rowCount() < 3)
        qFatal("the fixture search finds too little");
    return w;
}

void doubleClickLine(const WindowDriver& w, int row)
{
    QListView* list = w.foundList();
    // visualRect is in viewport coordinates, which is why the clicks go to the viewport rather
    // than the list itself.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class SoundMenuTest : public QObject {
    Q_OBJECT

private slots:
    void playSendsTheCurrentLine_data();
    void playSendsTheCurrentLine();
    void playOnSelectPlaysWhatTheUserSelects_data();
    void playOnSelectPlaysWhatTheUserSelects();
    void spaceOutsideTheListPlaysNothing();
    void playWhileNamingAShapePlaysTheShape();
    void withoutSoundPlayIsDisabledWithTheReason();
    void aFailureIsToldOnceWithoutABox();
};

void SoundMenuTest::playSendsTheCurrentLine_data()
{
    QTest::addColumn<QString>("strum");
    // The Strum value is stored as an int in the data column and cast back in the test.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("how");
    QTest::newRow("down, Space") << "actStrumDown" << int(Strum::Down) << "space";
    QTest::newRow("up, menu") << "actStrumUp" << int(Strum::Up) << "menu";
    QTest::newRow("arpeggio, double-click")
        << "actStrumArpeggio" << int(Strum::Arpeggio) << "double-click";
    QTest::newRow("block, Space") << "actStrumBlock" << int(Strum::Block) << "space";
}

void SoundMenuTest::playSendsTheCurrentLine()
{
    QFETCH(QString, strum);
    QFETCH(int, style);
    QFETCH(QString, how);
    const auto w = foundInList();
    w->action(strum)->trigger();
    // The chosen strum reaches the stored preferences as soon as the action triggers.
    QCOMPARE(w->preferences.stored.strum, static_cast<Strum>(style));
    // Found's own selection of the first line plays nothing.
    QVERIFY(w->sound.played.empty());
    // Row 2 is not the line the search selected, so the samples checked below must come from the
    // current line.
    w->foundList()->setCurrentIndex(w->foundList()->model()->index(2, 0));
    w->foundList()->setFocus();
    if (how == "space")
        QTest::keyClick(w->foundList(), Qt::Key_Space);
    else if (how == "menu")
        w->action("actPlay")->trigger();
    else
        doubleClickLine(*w, 2);
    QCOMPARE(w->sound.played.size(), std::size_t{1});
    QCOMPARE(w->sound.played[0].sampleRate, 48000);
    // The output receives exactly what renderVoicing gives for that line and strum, compared
    // element by element.
    QVERIFY(w->sound.played[0].samples ==
            rendered(w->foundLines().at(2), static_cast<Strum>(style)));
}

void SoundMenuTest::playOnSelectPlaysWhatTheUserSelects_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void SoundMenuTest::playOnSelectPlaysWhatTheUserSelects()
{
    QFETCH(bool, on);
    const auto w = foundInList();
    w->action("actPlayOnSelect")->setChecked(on);
    QCOMPARE(w->preferences.stored.playOnSelect, on);
    // With play on select, the Down key and the click each change the selection, giving two
    // sounds. The second is row 2 in the default down strum.
    QTest::keyClick(w->foundList(), Qt::Key_Down);
    QListView* list = w->foundList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(list->currentIndex().row(), 2);
    QCOMPARE(w->sound.played.size(), std::size_t{on ? 2u : 0u});
    if (on)
        QVERIFY(w->sound.played[1].samples == rendered(w->foundLines().at(2), Strum::Down));
    // A new search selects its first line in silence.
    w->find();
    QCOMPARE(w->sound.played.size(), std::size_t{on ? 2u : 0u});
}

void SoundMenuTest::spaceOutsideTheListPlaysNothing()
{
    const auto w = foundInList();
    w->control("tone_2")->setFocus();
    const bool ticked = w->tone(2)->isChecked();
    // Space on a tone box toggles the tone instead of playing.
    QTest::keyClick(w->control("tone_2"), Qt::Key_Space);
    QCOMPARE(w->tone(2)->isChecked(), !ticked);
    QVERIFY(w->sound.played.empty());
}

void SoundMenuTest::playWhileNamingAShapePlaysTheShape()
{
    const auto w = foundInList();
    // The typed shape replaces the selected text in the name box, and Play plays that shape
    // instead of the current list line.
    w->action("actNameShape")->trigger();
    auto* box = w->control<QLineEdit>("shapeEdit");
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("x 3 2 0 1 0"));
    w->action("actPlay")->trigger();
    QCOMPARE(w->sound.played.size(), std::size_t{1});
    QVERIFY(w->sound.played[0].samples == rendered(QStringLiteral("x 3 2 0 1 0"), Strum::Down));
}

void SoundMenuTest::withoutSoundPlayIsDisabledWithTheReason()
{
    const auto w = foundInList();
    QAction* play = w->action("actPlay");
    QVERIFY(play->isEnabled());
    // A reason makes Play disabled and puts the reason in its tooltip; the Sound menu shows
    // tooltips so the reason can be read.
    w->sound.makeUnavailable(QStringLiteral("No sound output: no sound server is running."));
    QVERIFY(!play->isEnabled());
    QCOMPARE(play->toolTip(), QStringLiteral("No sound output: no sound server is running."));
    QVERIFY(w->control<QMenu>("menuSound")->toolTipsVisible());
    w->foundList()->setFocus();
    // Space and double-click stay silent too.
    QTest::keyClick(w->foundList(), Qt::Key_Space);
    doubleClickLine(*w, 1);
    QVERIFY(w->sound.played.empty());
    // Everything else works on.
    QVERIFY(w->action("actPlayOnSelect")->isEnabled());
    w->find();
    QVERIFY(w->foundList()->model()->rowCount() > 0);

    // An empty reason makes the output available again, and Play then plays.
    w->sound.makeUnavailable({});
    QVERIFY(play->isEnabled());
    play->trigger();
    QCOMPARE(w->sound.played.size(), std::size_t{1});
}

void SoundMenuTest::aFailureIsToldOnceWithoutABox()
{
    const auto w = foundInList();
    const QString title = w->window->windowTitle();
    w->action("actPlay")->trigger();
    // The failure is reported in the window title and the found label's tooltip, with no notifier
    // message and no modal dialog.
    w->sound.failWhilePlaying(QStringLiteral("the device went away"));
    QVERIFY(w->window->windowTitle().contains(QStringLiteral("the device went away")));
    QVERIFY(w->control("foundLabel")->toolTip().contains(QStringLiteral("the device went away")));
    QVERIFY(w->notifier.messages.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // The note in the title goes after a while; playing again clears the tooltip.
    QTRY_COMPARE_WITH_TIMEOUT(w->window->windowTitle(), title, 10000);
    w->action("actPlay")->trigger();
    QVERIFY(w->control("foundLabel")->toolTip().isEmpty());

    // The sound server gone and back: the failure is over for a screen reader.
    w->sound.failWhilePlaying(QStringLiteral("the device went away"));
    w->sound.makeUnavailable(QStringLiteral("No sound output"));
    w->sound.makeUnavailable({});
    const QAccessibleInterface* label =
        QAccessible::queryAccessibleInterface(w->control("foundLabel"));
    QVERIFY(!label->text(QAccessible::Description).contains(QStringLiteral("Sound failed")));
}

QTEST_MAIN(SoundMenuTest)
#include "soundmenu_test.moc"
