/*
 * Drives the main window through WindowDriver and checks what a user would see: start-up state,
 * fixed frame size and centring, tab order, rule switches, caption fit, the tone-column rules, the
 * round trip of choices, chord-name decoding, searches and their effect on the found list and
 * fretboard, and the painted board. Almost every test builds a fresh shown window from the fixture
 * directory, so no state carries over between tests. The helpers in the anonymous namespace turn
 * window state into short strings (tone skeletons, dot rows) that data rows compare. checkToneRule
 * asserts the tone-column invariant and is run after each step that can change it.
 */
#include "windowdriver.h"

#include "board/fretboard.h"
#include "search/ruletable.h"
#include "session/choices.h"
#include "session/tables.h"
#include "ui/chordlistmodel.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QScreen>
#include <QTemporaryDir>

#include <QTest>
#include <cmath>
#include <functional>

using namespace tavrin;

namespace {

// Fixture directory from the build; both the window and fixtureTables read their chord data from
// it.
const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);

const Tables& fixtureTables()
{
    // Loaded once, on first call, into a function-local static, so every data function uses the
    // same chord table the window loads.
    static const Tables tables = *loadTables(FixtureDir.toStdString()).tables;
    return tables;
}

// The tone columns written like a chord skeleton: 'O' ticked and essential,
// 'o' ticked but not essential, '-' not ticked.
QString toneState(const WindowDriver& w)
{
    // Example: the start-up chord ticks tones 0, 4 and 7, all essential, giving "O---O--O----".
    QString state;
    for (int i = 0; i < 12; ++i)
        state += !w.tone(i)->isChecked() ? u'-' : w.essential(i)->isChecked() ? u'O' : u'o';
    return state;
}

// The member-function pointer selects the melody or bass column; index 12 is the "any" button.
// Returns -1 when no button in the column is checked.
int checkedIndex(const WindowDriver& w, QRadioButton* (WindowDriver::*button)(int) const)
{
    for (int i = 0; i <= 12; ++i)
        if ((w.*button)(i)->isChecked())
            return i;
    return -1;
}

// The rule the tone columns keep at all times: a tone's essential box,
// melody and bass buttons are enabled exactly when the tone is ticked, an
// unticked tone is not essential, and melody and bass are any or a ticked tone.
void checkToneRule(const WindowDriver& w)
{
    for (int i = 0; i < 12; ++i) {
        const bool on = w.tone(i)->isChecked();
        // The essential box, melody button and bass button follow the tone box's checked state
        // exactly.
        QCOMPARE(w.essential(i)->isEnabled(), on);
        QCOMPARE(w.melody(i)->isEnabled(), on);
        QCOMPARE(w.bass(i)->isEnabled(), on);
        if (!on)
            QVERIFY(!w.essential(i)->isChecked());
    }
    // The "any" buttons at index 12 are enabled regardless of which tones are ticked.
    QVERIFY(w.melody(12)->isEnabled() && w.bass(12)->isEnabled());
    // The checked melody and bass buttons must be enabled, so a choice never rests on an unticked
    // tone.
    QVERIFY(w.melody(checkedIndex(w, &WindowDriver::melody))->isEnabled());
    QVERIFY(w.bass(checkedIndex(w, &WindowDriver::bass))->isEnabled());
}

// Remembers what a label showed each time it was painted.
class PaintedTexts : public QObject {
public:
    // Installs itself as the label's event filter; the label is not owned and must outlive this
    // object.
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            texts << m_label->text();
        // Returning false lets the paint go ahead, so watching does not change what is drawn.
        return false;
    }
    QStringList texts;

private:
    QLabel* m_label;
};

bool isRed(const QImage& image, QPointF point)
{
    // The point is in logical coordinates and is scaled by the device pixel ratio to address
    // physical pixels; "red" means a strong red channel with weak green and blue.
    const QColor c = image.pixelColor((point * image.devicePixelRatio()).toPoint());
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// Which strings, 1..6, show a dot at the given frets (-1: look for none).
QString dotsAt(const WindowDriver& w, const std::array<int, 6>& frets)
{
    // For each string 1..6 the pixel sampled sits at the middle of the given fret on that string's
    // line; a fret of -1 skips the sample and writes '.'.
    const FretboardView& view = w.window->fretboard();
    const FretGeometry& board = w.window->boardGeometry();
    QString dots;
    for (int s = 1; s <= 6; ++s) {
        // frets[0] belongs to string 1, so the array runs from string 1 to string 6.
        const int fret = frets[static_cast<std::size_t>(s - 1)];
        const bool red =
            fret >= 0 &&
            isRed(view.surface().image(),
                  view.surface().toImage(board.fretMiddleX[static_cast<std::size_t>(fret)],
                                         board.stringY(s)));
        dots += red ? u'o' : u'.';
    }
    return dots;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithFirstKeyAndChord();
    void windowFrame();
    void tabOrderEndsWithFind();
    void eachRuleSwitchIsTheControlItsRuleNames();
    void captionsShowWhole();
    void toneRules_data();
    void toneRules();
    void choicesShownAreReadBack_data();
    void choicesShownAreReadBack();
    void chordNamesDecode_data();
    void chordNamesDecode();
    void findListsSelectsAndDraws();
    void findWithNoResultKeepsBoard();
    void findPastLimitAsksToNarrow();
    void boardPixelsAtComputedPoints();
    void megabyteChordNameStaysOneLine();

private:
    std::unique_ptr<WindowDriver> shownWindow();
};

// Each call builds a new window; the driver is owned by the caller through the unique_ptr.
std::unique_ptr<WindowDriver> MainWindowTest::shownWindow()
{
    return WindowDriver::shown(FixtureDir);
}

void MainWindowTest::startsWithFirstKeyAndChord()
{
    const auto w = shownWindow();
    QCOMPARE(w->control<QListWidget>("keyList")->currentRow(), 0);
    QCOMPARE(w->control<QListWidget>("keyList")->count(), 12);
    QCOMPARE(w->control<QListView>("chordList")->currentIndex().row(), 0);
    // The first chord's tones 0, 4 and 7 are ticked and essential, and melody and bass both start
    // on "any".
    QCOMPARE(toneState(*w), QStringLiteral("O---O--O----"));
    checkToneRule(*w);
    QCOMPARE(checkedIndex(*w, &WindowDriver::melody), 12);
    QCOMPARE(checkedIndex(*w, &WindowDriver::bass), 12);
    for (const char* name :
         {"normalSpan", "doublingOff", "melodyString_0", "standardMuting", "intervalFilter_0",
          "intervalFilter_1", "intervalFilter_2", "intervalFilter_3"})
        QVERIFY2(w->control<QAbstractButton>(name)->isChecked(), name);
    // The status shows this caption before any search has run, and the found list is empty.
    QCOMPARE(w->status(), QStringLiteral("Voicings found"));
    QCOMPARE(w->foundList()->model()->rowCount(), 0);
    QCOMPARE(w->notifier.beeps, 0);
}

void MainWindowTest::windowFrame()
{
    const auto w = shownWindow();
    MainWindow& window = *w->window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Tavrin  v1.01"));
    // Equal minimum and maximum sizes make the window fixed in size, matching the missing maximize
    // button.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.windowIcon().isNull());
    // The layout keeps the proportions of its 11520 x 6000 twips, below the
    // menu bar.
    const double scale = window.layoutScale();
    QVERIFY(scale >= 1.0);
    const QWidget* menuBar = w->control("menuBar");
    // The client area is 768 by 400 multiplied by layoutScale and rounded; the window adds the
    // menu bar above it.
    QCOMPARE(window.client().size(), QSize(qRound(768 * scale), qRound(400 * scale)));
    QCOMPARE(window.client().y(), menuBar->height());
    QCOMPARE(window.width(), qRound(768 * scale));
    QCOMPARE(window.height(), qRound(400 * scale) + menuBar->height());
    const QRect screen = window.screen()->geometry();
    // Centred using integer halves of the screen and window sizes, so odd sizes round the same way
    // as the check.
    QCOMPARE(window.pos(), QPoint(screen.x() + screen.width() / 2 - window.width() / 2,
                                  screen.y() + screen.height() / 2 - window.height() / 2));
}

// Frames and labels take no focus, so Find is reached last.
void MainWindowTest::tabOrderEndsWithFind()
{
    const auto w = shownWindow();
    QStringList order;
    QWidget* widget = w->control("keyList");
    // Follows the focus chain as a ring from keyList back to keyList, keeping only widgets that
    // accept Tab focus.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != w->control("keyList"));
    QStringList expected{"keyList", "chordList"};
    for (const char* name : {"tone", "essential"})
        for (int i = 0; i < 12; ++i)
            expected << QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
    // The melody and bass columns run to 12 inclusive because each has an extra "any" button.
    for (const char* name : {"melodyNote", "bass"})
        for (int i = 0; i <= 12; ++i)
            expected << QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
    expected << "normalSpan"
             << "wideSpan"
             << "doublingOn"
             << "doublingOff";
    for (int i = 0; i <= 4; ++i)
        expected << QStringLiteral("melodyString_%1").arg(i);
    expected << "standardMuting"
             << "anyMuting"
             << "intervalFilter_0"
             << "intervalFilter_1"
             << "intervalFilter_2"
             << "intervalFilter_3"
             << "foundList"
             << "findButton";
    QCOMPARE(order, expected);
}

// Measured here on the widgets themselves, independently of how the window
// sized them: a button's text and indicator fit its width, a label's wrapped
// text fits its box.
// The control captioned as the rule table says switches off its rule and no
// other setting.
void MainWindowTest::eachRuleSwitchIsTheControlItsRuleNames()
{
    for (const RuleRow& row : ruleTable()) {
        // Rules with no switch are skipped; switchedOn is a pointer to a SearchSettings member.
        if (!row.switchedOn)
            continue;
        // A new window per rule, so an earlier rule's click does not change the settings compared
        // here.
        const auto w = shownWindow();
        const bool filter = row.control == RuleControl::IntervalFilter;
        const QString caption = QString::fromLatin1(row.caption);
        QAbstractButton* off = nullptr;
        for (QAbstractButton* button : w->window->client().findChildren<QAbstractButton*>()) {
            const auto* frame = qobject_cast<const QGroupBox*>(button->parentWidget());
            // An interval filter is found by its own accessible name; any other rule's button must
            // sit in a group box titled with the caption and carry the off caption as its
            // accessible name.
            const bool named =
                filter ? button->accessibleName() == caption
                       : frame && frame->title() == caption &&
                             button->accessibleName() == QString::fromLatin1(row.offCaption);
            // When several buttons match, the last one found is used.
            off = named ? button : off;
        }
        QVERIFY2(off, row.funnelLabel.data());
        SearchSettings expected = w->window->searchSettings();
        // The setting must start switched on, or clicking the off control would prove nothing.
        QVERIFY2(expected.*row.switchedOn, row.funnelLabel.data());
        expected.*row.switchedOn = false;
        off->click();
        // Comparing whole settings shows that the click changed that one field and nothing else.
        QVERIFY2(w->window->searchSettings() == expected, row.funnelLabel.data());
    }
}

void MainWindowTest::captionsShowWhole()
{
    const auto w = shownWindow();
    for (const QAbstractButton* button : w->window->findChildren<QAbstractButton*>()) {
        // A button hidden until needed has no place in the layout yet.
        if (button->isHidden())
            continue;
        // Push buttons are left out of the size-hint check; every button still needs its bare text
        // narrower than itself.
        if (!qobject_cast<const QPushButton*>(button))
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        QVERIFY2(button->fontMetrics().size(0, button->text()).width() < button->width(),
                 qPrintable(button->text()));
    }
    for (const QLabel* label : w->window->findChildren<QLabel*>()) {
        const QRect box = label->contentsRect();
        // The very tall box keeps height from limiting the wrap, so the measured height is the
        // height the wrapped text really needs.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, box.width(), 10000),
                                                               Qt::TextWordWrap, label->text());
        QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
                 qPrintable(label->text()));
    }
}

// Each step is "chord NAME", "tick N", "untick N", "melody N", "bass N",
// "essential N" or "unessential N", done with the mouse like a user.
Q_DECLARE_METATYPE(tavrin::Choices)

// What the controls are given is what a search reads from them: every
// setting they show, away from its default, and back.
void MainWindowTest::choicesShownAreReadBack_data()
{
    QTest::addColumn<Choices>("shown");

    const Choices first = firstChoices(fixtureTables().chords);
    // Each row starts from a copy of the first choices and changes only what its lambda touches.
    const auto changed = [&first](const std::function<void(Choices&)>& change) {
        Choices choices = first;
        change(choices);
        return choices;
    };
    QTest::newRow("the first choices") << first;
    QTest::newRow("key, chord, melody and bass") << changed([](Choices& c) {
        // Picks the chord at index 2 of the fixture table, then moves the key, melody and bass
        // away from that chord's defaults.
        c = pickChord(c, 2, fixtureTables().chords);
        c.settings.key = 7;
        c.settings.melodyTone = 7;
        c.settings.bassTone = 0;
    });
    QTest::newRow("tones by hand, no chord picked") << changed([](Choices& c) {
        // With no chord picked, the tone masks set by hand are shown as they are.
        c.chord.reset();
        c.settings.toneSelected = 0b100100010011;
        c.settings.toneEssential = 0b000100000001;
    });
    QTest::newRow("every option off its default") << changed([](Choices& c) {
        c.settings.windowSpan = WideSpan;
        c.settings.doublingOff = false;
        c.settings.standardMuting = false;
        c.settings.melodyString = 3;
    });
    // One row per interval-filter rule, with just that rule's setting switched off.
    for (const RuleRow& row : ruleTable())
        if (row.control == RuleControl::IntervalFilter)
            QTest::newRow(qPrintable("filter " + QString::fromLatin1(row.option) + " off"))
                << changed([&row](Choices& c) { c.settings.*row.switchedOn = false; });
}

void MainWindowTest::choicesShownAreReadBack()
{
    QFETCH(Choices, shown);

    const auto w = shownWindow();
    // Shown choices must satisfy the tone rule and read back unchanged through choices().
    w->window->showChoices(shown);
    checkToneRule(*w);
    QCOMPARE(w->window->choices(), shown);
}

void MainWindowTest::toneRules_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("tones");
    QTest::addColumn<int>("melody");
    QTest::addColumn<int>("bass");

    // In m7 the tone at index 7 is ticked but unessential ('o'), and melody and bass stay on "any"
    // (12).
    QTest::newRow("an optional fifth is ticked but left unessential")
        << QStringList{"chord m7"} << "O--O---o--O-" << 12 << 12;
    QTest::newRow("a tone ticked by hand starts out essential")
        << QStringList{"tick 2"} << "O-O-O--O----" << 12 << 12;
    QTest::newRow("unticking a tone clears its essential box")
        << QStringList{"untick 7"} << "O---O-------" << 12 << 12;
    QTest::newRow("unticking the melody tone moves melody to any")
        << QStringList{"melody 4", "untick 4"} << "O------O----" << 12 << 12;
    QTest::newRow("unticking the bass tone moves bass to any")
        << QStringList{"bass 7", "untick 7"} << "O---O-------" << 12 << 12;
    QTest::newRow("unticking another tone keeps melody and bass")
        << QStringList{"melody 4", "bass 0", "untick 7"} << "O---O-------" << 4 << 0;
    // Tone 2 is unticked at start, so its melody button is disabled, the click does nothing, and
    // melody stays at 12.
    QTest::newRow("a disabled melody button cannot be chosen")
        << QStringList{"melody 2"} << "O---O--O----" << 12 << 12;
    // Picking a chord resets the tone columns to its skeleton and drops the earlier edits made by
    // hand.
    QTest::newRow("a chord change undoes edits made by hand")
        << QStringList{"tick 2", "unessential 0", "untick 7", "chord m7"} << "O--O---o--O-" << 12
        << 12;
    QTest::newRow("melody and bass survive a chord that keeps their tones")
        << QStringList{"melody 7", "bass 0", "chord m7"} << "O--O---o--O-" << 7 << 0;
    // m7 has no tone 4, so both melody and bass fall back to "any".
    QTest::newRow("a chord without the melody tone moves melody to any")
        << QStringList{"melody 4", "bass 4", "chord m7"} << "O--O---o--O-" << 12 << 12;
    QTest::newRow("reselecting a chord makes its optional tone unessential again")
        << QStringList{"chord m7", "essential 7", "chord maj", "chord m7"} << "O--O---o--O-" << 12
        << 12;
}

void MainWindowTest::toneRules()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, tones);
    QFETCH(int, melody);
    QFETCH(int, bass);

    const auto w = shownWindow();
    for (const QString& step : steps) {
        // The verb is the text before the first space and the argument is everything after it.
        const QString verb = step.section(u' ', 0, 0);
        const QString arg = step.section(u' ', 1);
        if (verb == u"chord")
            w->selectChord(arg);
        else if (verb == u"tick" || verb == u"untick")
            w->setChecked("tone_" + arg, verb == u"tick");
        else if (verb == u"essential" || verb == u"unessential")
            w->setChecked("essential_" + arg, verb == u"essential");
        else
            w->click((verb == u"melody" ? "melodyNote_" : "bass_") + arg);
        // The invariant is checked after every step, not only at the end.
        checkToneRule(*w);
    }
    QCOMPARE(toneState(*w), tones);
    QCOMPARE(checkedIndex(*w, &WindowDriver::melody), melody);
    QCOMPARE(checkedIndex(*w, &WindowDriver::bass), bass);
}

void MainWindowTest::chordNamesDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain ASCII") << QByteArray("maj7#5") << QStringLiteral("maj7#5");
    QTest::newRow("valid UTF-8") << QByteArray("\xc3\xb8"
                                               "7")
                                 << QStringLiteral("ø7");
    QTest::newRow("Latin-1 degree sign") << QByteArray("\xb0"
                                                       "7")
                                         << QStringLiteral("°7");
    // Bytes that are not valid UTF-8 are read whole as Latin-1, so no part of the name is decoded
    // one way and the rest another.
    QTest::newRow("UTF-8 cut short falls back whole")
        << QByteArray("m\xc3") << QString::fromLatin1("m\xc3");
}

void MainWindowTest::chordNamesDecode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(chordNameText(bytes.toStdString()), shown);

    // The fixture table holds both spellings of the sign.
    const auto w = shownWindow();
    const QAbstractItemModel* chords = w->control<QListView>("chordList")->model();
    // Rows 3 and 4 of the fixture chord list hold the two spellings named in the comment above.
    QCOMPARE(chords->index(3, 0).data().toString(), QStringLiteral("ø7"));
    QCOMPARE(chords->index(4, 0).data().toString(), QStringLiteral("°7"));
}

void MainWindowTest::findListsSelectsAndDraws()
{
    const auto w = shownWindow();
    // Doubling on, any muting and all filters off widen the search to the 348 voicings expected
    // below.
    w->click("doublingOn");
    w->click("anyMuting");
    for (const char* filter :
         {"intervalFilter_0", "intervalFilter_1", "intervalFilter_2", "intervalFilter_3"})
        w->setChecked(filter, false);
    // The board starts with no dots at the open-string positions.
    QCOMPARE(dotsAt(*w, {0, 0, 0, 0, 0, 0}), QStringLiteral("......"));
    // Attached before find so the first paint of the label during the search is captured.
    PaintedTexts status(w->control<QLabel>("foundLabel"));
    w->find();
    // The search blocks the event loop, so "Thinking..." must be painted
    // before it starts.
    QCOMPARE(status.texts.value(0), QStringLiteral("Thinking..."));

    QCOMPARE(w->status(), QStringLiteral("348 voicings found"));
    const QStringList lines = w->foundLines();
    QCOMPARE(lines.size(), 348);
    QCOMPARE(lines.first(), QStringLiteral("x x x 0 1 0 "));
    QCOMPARE(lines[13], QStringLiteral("x 3 2 0 1 0 "));
    QCOMPARE(lines.last(), QStringLiteral("20 22 22 21 20 20 "));
    QCOMPARE(w->foundList()->currentIndex().row(), 0);
    QVERIFY(w->foundList()->selectionModel()->isRowSelected(0, {}));
    // After a search the focus moves to the found list, with its first row current and selected.
    QVERIFY(w->foundList()->hasFocus());
    // One beep for the one search.
    QCOMPARE(w->notifier.beeps, 1);
    // x x x 0 1 0: strings 1 and 3 open, string 2 at fret 1.
    QCOMPARE(dotsAt(*w, {0, 1, 0, 0, 0, 0}), QStringLiteral("ooo..."));

    // Selecting another line redraws the board with only its dots.
    w->foundList()->setCurrentIndex(w->foundList()->model()->index(13, 0));
    // Lines list string 6 first, so "x 3 2 0 1 0" puts strings 1 to 5 at frets 0, 1, 0, 2 and 3
    // and mutes string 6; fret 3 is sampled on string 6 and must show no dot.
    QCOMPARE(dotsAt(*w, {0, 1, 0, 2, 3, 3}), QStringLiteral("ooooo."));
    // Changing the selection redraws the board but does not beep or post a message.
    QCOMPARE(w->notifier.beeps, 1);
    QVERIFY(w->notifier.messages.isEmpty());
}

void MainWindowTest::findWithNoResultKeepsBoard()
{
    const auto w = shownWindow();
    w->find();
    // A first search fills the board, so the unchanged image below shows that the empty search
    // left it alone.
    QVERIFY(w->foundList()->model()->rowCount() > 0);
    const QImage before = w->window->fretboard().surface().image();

    // Unticking the three tones of the start-up chord leaves no tones to search for.
    w->setChecked("tone_0", false);
    w->setChecked("tone_4", false);
    w->setChecked("tone_7", false);
    w->find();
    QCOMPARE(w->status(), QStringLiteral("0 voicings found"));
    QCOMPARE(w->foundList()->model()->rowCount(), 0);
    QCOMPARE(w->window->fretboard().surface().image(), before);
    // Each find beeps, including one that finds nothing: two finds, two beeps.
    QCOMPARE(w->notifier.beeps, 2);
}

void MainWindowTest::findPastLimitAsksToNarrow()
{
    const auto w = shownWindow();
    w->find();
    const QImage before = w->window->fretboard().surface().image();
    // The driver's choice of settings makes the next search exceed its result limit.
    w->choosePastTheLimit();
    w->find();
    QCOMPARE(w->status(), QStringLiteral("Please narrow your search"));
    QCOMPARE(w->foundList()->model()->rowCount(), 0);
    // Results are cleared, but the board keeps the last drawing, as with an empty search.
    QCOMPARE(w->window->fretboard().surface().image(), before);
    QCOMPARE(w->notifier.beeps, 2);
}

// The board as the window shows it, sampled where the neck, a fret and the
// margins must be, with the picture's scale worked out here from the fret
// rule rather than taken from the board code.
void MainWindowTest::boardPixelsAtComputedPoints()
{
    const auto w = shownWindow();
    auto* view = w->control<QFrame>("fretboard");
    // The view is grabbed as painted; contentsRect leaves out the frame so board coordinates map
    // onto the drawing area only.
    const QImage shown = view->grab().toImage();
    const QRect inside = view->contentsRect();

    const double ratio = 0.9438743126816935;
    // fretPos(0) is 0, and each fret space is the previous one multiplied by ratio, so frets close
    // up along the neck.
    const auto fretPos = [&](int n) { return 20000 - 20000 * std::pow(ratio, n); };
    // The margin on each side equals the last fret space, between frets 21 and 22.
    const double margin = fretPos(22) - fretPos(21);
    const double width = 15000 + 2 * margin;
    // gap is the spacing between string lines; the drawing is 8 gaps tall, running from -gap at
    // the top to 7 gaps at the bottom.
    const double gap = 1695.0 / 11295.0 * width / 8;
    const auto colourAt = [&](double x, double y) {
        // Board x from -margin to 15000+margin and board y from -gap to 7 gaps are stretched
        // linearly onto the contents rectangle.
        const QPointF p(inside.left() + (x + margin) / width * inside.width(),
                        inside.top() + (y + gap) / (8 * gap) * inside.height());
        return shown.pixelColor((p * shown.devicePixelRatio()).toPoint()).rgb();
    };
    const QRgb neck = qRgb(100, 100, 0);
    const QRgb fret = qRgb(255, 255, 0);
    const QRgb white = qRgb(255, 255, 255);
    struct Sample {
        const char* what;
        double x, y;
        QRgb colour;
    };
    const Sample samples[] = {
        {"neck between strings 1 and 2 in the second fret space", (fretPos(1) + fretPos(2)) / 2,
         gap, neck},
        {"neck near its bottom right corner", 14900, 5.85 * gap, neck},
        {"neck near its top left corner", 60, 0.15 * gap, neck},
        {"fret 12 between strings 2 and 3", fretPos(12), 2 * gap, fret},
        {"fret 1 between strings 5 and 6", fretPos(1), 5 * gap, fret},
        {"margin above the neck", 5000, -0.5 * gap, white},
        {"margin below the neck", 5000, 6.5 * gap, white},
        {"top left corner", -margin + 10, -gap + 10, white},
        {"bottom right corner", 15000 + margin - 10, 7 * gap - 10, white},
    };
    for (const Sample& sample : samples)
        QVERIFY2(colourAt(sample.x, sample.y) == sample.colour,
                 qPrintable(QStringLiteral("%1: %2")
                                .arg(QLatin1String(sample.what))
                                .arg(QColor(colourAt(sample.x, sample.y)).name())));
}

// A chord name of megabytes used to make rows tall and painting take seconds.
void MainWindowTest::megabyteChordNameStaysOneLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray name;
    // Grows the name to at least 2,000,000 bytes, each repeat carrying a two-byte UTF-8 character.
    while (name.size() < 2'000'000)
        name += "very long chord name \xc3\xb8 ";
    QFile chords(dir.filePath("chords.txt"));
    QVERIFY(chords.open(QIODevice::WriteOnly));
    // The chord file alternates name and skeleton lines: maj, the long name, then m7, so the long
    // name becomes row 1.
    chords.write("maj\nO---O--O----\n" + name + "\nO--O---o--O-\nm7\nO--O---o--O-\n");
    chords.close();
    // muting.txt is copied because the window loads its data from this directory rather than the
    // fixtures.
    QVERIFY(QFile::copy(FixtureDir + "/muting.txt", dir.filePath("muting.txt")));

    const auto w = WindowDriver::shown(dir.path());
    const auto* list = w->control<QListView>("chordList");
    const QModelIndex longName = list->model()->index(1, 0);
    const QModelIndex shortName = list->model()->index(2, 0);
    // The long row is no taller than an ordinary one, so the name is not wrapped.
    QCOMPARE(list->visualRect(longName).height(), list->visualRect(shortName).height());
    const QString shown = longName.data().toString();
    // The shown text is cut below 300 characters and ends with an ellipsis (U+2026).
    QVERIFY(shown.size() < 300);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(shown.startsWith(QString::fromUtf8("very long chord name \xc3\xb8")));
    const QString tooltip = longName.data(Qt::ToolTipRole).toString();
    // The tooltip starts with the shown text minus its ellipsis and goes on beyond it.
    QVERIFY(tooltip.startsWith(shown.chopped(1)) && tooltip.size() > shown.size());
    QCOMPARE(shortName.data(Qt::ToolTipRole).toString(), QStringLiteral("m7"));
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
