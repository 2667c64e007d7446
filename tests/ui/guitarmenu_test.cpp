// The Guitar menu, the order and dot labels of the View menu, the remembered
// choices, and the board's description in words.
#include "windowdriver.h"

#include "search/ease.h"
#include "search/fingering.h"
#include "tavrin/version.h"
#include "ui/boarddescription.h"
#include "ui/captionfit.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>

using namespace tavrin;

// Registering MenuPreferences as a metatype lets it serve as a QTest data column and be read back
// with QFETCH in eachMenuChoiceIsSavedAsItIsMade.
Q_DECLARE_METATYPE(tavrin::MenuPreferences)

namespace {

// Every window in this file except the one built by the More tunings test loads its tables from
// this fixture directory, and boardIsDescribedInWords reads the tables from it directly.
const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);
// The title in standard tuning without a capo.
const QString Base = QStringLiteral("Tavrin  v") + QString::fromLatin1(TavrinVersion);

// This returns a reference to whatever the board last drew, so a test that needs an earlier
// picture copies it into a QImage value, as plain and mirrored do.
const QImage& boardImage(const WindowDriver& w) { return w.window->fretboard().surface().image(); }

// The match is exact on the whole QRgb, and qRgb sets alpha to 255, so only fully opaque pixels of
// precisely that colour count. The scan returns at the first hit, and an empty image gives false.
bool hasColor(const QImage& image, Rgb color)
{
    const QRgb wanted = qRgb(color.red, color.green, color.blue);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted)
                return true;
    return false;
}

// Pixels of the nut's colour in the left and right quarter of the board.
std::pair<int, int> nutPixels(const QImage& image)
{
    // A value-initialised pair, so both counts start at zero.
    std::pair<int, int> count;
    // Integer division sets the width of each edge strip: a board 802 pixels wide gives 200
    // columns on each side, with the middle two columns left uncounted.
    const int quarter = image.width() / 4;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < quarter; ++x) {
            // A comparison adds 1 for a black pixel and 0 for any other.
            count.first += image.pixel(x, y) == qRgb(0, 0, 0);
            // The right count walks inward from the last column as x grows, so each step of x
            // takes one column from each edge.
            count.second += image.pixel(image.width() - 1 - x, y) == qRgb(0, 0, 0);
        }
    return count;
}

// The captions are read from melody string 1 to 4, so standard tuning gives E, B, G, D, the order
// the data rows use.
QStringList stringCaptions(const WindowDriver& w)
{
    QStringList captions;
    for (int string = 1; string <= 4; ++string)
        captions << w.control<QRadioButton>(QStringLiteral("melodyString_%1").arg(string))->text();
    return captions;
}

// The key is a row of keyList. The capo test passes 2 to reach D.
void selectKey(const WindowDriver& w, int key)
{
    w.control<QListWidget>(QStringLiteral("keyList"))->setCurrentRow(key);
}

} // namespace

class GuitarMenuTest : public QObject {
    Q_OBJECT

private slots:
    void choicesShowInCaptionsAndTitle_data();
    void choicesShowInCaptionsAndTitle();
    void choicesMarkResultsStaleOrNot_data();
    void choicesMarkResultsStaleOrNot();
    void capoMovesTheListWithTheKey();
    void openStringsInEveryWindowAddVoicings();
    void boardDrawsCapoAndMirrors();
    void tuningChangeKeepsTheNeck_data();
    void tuningChangeKeepsTheNeck();
    void dotLabelsRedrawTheBoard_data();
    void dotLabelsRedrawTheBoard();
    void notesAreSpelledInTheSearchedChord_data();
    void notesAreSpelledInTheSearchedChord();
    void easiestFirstReordersAndSelectsTheFirst();
    void choicesSurviveARestart();
    void eachMenuChoiceIsSavedAsItIsMade_data();
    void eachMenuChoiceIsSavedAsItIsMade();
    void aVanishedTuningFallsBackToStandard();
    void moreTuningsReachesThoseTheMenuHasNoRoomFor_data();
    void moreTuningsReachesThoseTheMenuHasNoRoomFor();
    void boardIsDescribedInWords_data();
    void boardIsDescribedInWords();
};

// Each row names a tuning action and a capo action, then gives the expected window title, the four
// string captions and the accessible name of string 4.
void GuitarMenuTest::choicesShowInCaptionsAndTitle_data()
{
    QTest::addColumn<QString>("tuning");
    QTest::addColumn<QString>("capo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("string4");
    // Standard tuning with no capo adds nothing to the title, so the expected title is just Base.
    QTest::newRow("standard") << "actTuning_0"
                              << "actCapo_0" << Base << QStringList{"E", "B", "G", "D"}
                              << "Melody string 4 (D)";
    QTest::newRow("standard, capo") << "actTuning_0"
                                    << "actCapo_5" << Base + " \u2014 capo 5"
                                    << QStringList{"E", "B", "G", "D"} << "Melody string 4 (D)";
    QTest::newRow("DADGAD, capo") << "actTuning_2"
                                  << "actCapo_2" << Base + " \u2014 DADGAD, capo 2"
                                  << QStringList{"D", "A", "G", "D"} << "Melody string 4 (D)";
    // A flat tuning spells every caption with a flat, and string 4's accessible name carries the
    // flat as well.
    QTest::newRow("flats") << "actTuning_7"
                           << "actCapo_0" << Base + " \u2014 Half step down"
                           << QStringList{"Eb", "Bb", "Gb", "Db"} << "Melody string 4 (Db)";
    // Capo 12 is the highest capo item, and Open D brings in a sharp, F#.
    QTest::newRow("sharps") << "actTuning_3"
                            << "actCapo_12" << Base + " \u2014 Open D, capo 12"
                            << QStringList{"D", "A", "F#", "D"} << "Melody string 4 (D)";
}

void GuitarMenuTest::choicesShowInCaptionsAndTitle()
{
    QFETCH(QString, tuning);
    QFETCH(QString, capo);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(QString, string4);
    // A fresh window for each row starts in standard tuning with no capo.
    const auto w = WindowDriver::shown(FixtureDir);
    // The tuning is chosen before the capo, and both must still be ticked afterwards, so choosing
    // a capo must not clear the tuning's tick.
    w->action(tuning)->trigger();
    w->action(capo)->trigger();
    QVERIFY(w->action(tuning)->isChecked());
    QVERIFY(w->action(capo)->isChecked());
    // The title format is Base, then an em dash, then the tuning name when it is not standard,
    // then ", capo N" when the capo is above zero. For example, DADGAD with capo 2 gives "—
    // DADGAD, capo 2".
    QCOMPARE(w->window->windowTitle(), title);
    QCOMPARE(stringCaptions(*w), captions);
    const auto* button = w->control<QRadioButton>(QStringLiteral("melodyString_4"));
    // The caption shows only the note, but the accessible name gives the whole phrase with the
    // note in parentheses.
    QCOMPARE(button->accessibleName(), string4);
    // Every caption must fit its button, including two-letter flat names such as Eb.
    for (int string = 1; string <= 4; ++string)
        QVERIFY(captionFits(*w->control(QStringLiteral("melodyString_%1").arg(string))));
    // The search settings must carry the same capo and tuning name as the window, so that the next
    // Find searches the chosen guitar.
    QCOMPARE(w->window->searchSettings().instrument.capo, w->window->instrument().capo);
    QCOMPARE(w->window->searchSettings().instrument.name, w->window->instrument().name);
}

// stale is true for choices that change what Find returns, and false for choices that only change
// drawing or sound.
void GuitarMenuTest::choicesMarkResultsStaleOrNot_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("stale");
    QTest::newRow("tuning") << "actTuning_1" << true;
    QTest::newRow("capo") << "actCapo_3" << true;
    QTest::newRow("open strings") << "actOpenAnywhere" << true;
    QTest::newRow("order") << "actEasiestFirst" << true;
    QTest::newRow("left-handed") << "actLeftHanded" << false;
    QTest::newRow("dot labels") << "actLabelsNotes" << false;
    QTest::newRow("strum") << "actStrumUp" << false;
}

void GuitarMenuTest::choicesMarkResultsStaleOrNot()
{
    QFETCH(QString, item);
    QFETCH(bool, stale);
    const auto w = WindowDriver::shown(FixtureDir);
    // A first Find gives the status a result that the choice can either leave alone or mark out of
    // date.
    w->find();
    const QString found = w->status();
    w->action(item)->trigger();
    // A choice that is not stale must leave the status text exactly as Find left it.
    QCOMPARE(w->status(), stale ? QStringLiteral("Press Find! to update") : found);

    // With live results the same choice searches again at once.
    const auto live = WindowDriver::shown(FixtureDir, MenuPreferences{.liveResults = true});
    // QTRY_VERIFY keeps processing events until the condition holds or it times out, because live
    // results arrive without Find being pressed.
    QTRY_VERIFY(live->foundList()->model()->rowCount() > 0);
    const QStringList before = live->foundLines();
    live->action(item)->trigger();
    // Only stale choices are required to change the list here. The list for the other choices is
    // not checked.
    if (stale)
        QTRY_VERIFY(live->foundLines() != before);
}

// Capo 2 in D sounds like standard tuning in C: the same shapes, without
// the windows that no longer fit below fret 22.
void GuitarMenuTest::capoMovesTheListWithTheKey()
{
    const auto w = WindowDriver::shown(FixtureDir);
    w->find();
    // The default key is C, so this list is the reference.
    const QStringList inC = w->foundLines();
    w->action("actCapo_2")->trigger();
    selectKey(*w, 2);
    w->find();
    const QStringList capoInD = w->foundLines();
    QVERIFY(!capoInD.isEmpty());
    QVERIFY(capoInD.size() <= inC.size());
    // The capo list must be a prefix of the C list. If C gives 10 lines and capo 2 in D gives 8,
    // those 8 must be the first 8 of C's, in the same order.
    QCOMPARE(capoInD, inC.mid(0, capoInD.size()));
}

void GuitarMenuTest::openStringsInEveryWindowAddVoicings()
{
    const auto w = WindowDriver::shown(FixtureDir);
    w->find();
    const QStringList closed = w->foundLines();
    w->action("actOpenAnywhere")->trigger();
    // The choice is stored the moment it is triggered, before any Find.
    QVERIFY(w->preferences.stored.openAnywhere);
    w->find();
    const QStringList open = w->foundLines();
    QVERIFY(open.size() > closed.size());
    for (const QString& line : closed)
        QVERIFY2(open.contains(line), qPrintable(line));
    // Some new shape rings an open string under a fret above the first window.
    const bool openAboveFirstWindow = std::any_of(open.cbegin(), open.cend(), [](const QString& l) {
        Voicing v;
        parseVoicing(l.toStdString(), v);
        // A fret of 0 is an open string, so any zero marks a voicing that rings one.
        const bool hasOpen = std::count(v.frets().begin(), v.frets().end(), 0) > 0;
        // The voicing's highest fret must be 6 or more.
        return hasOpen && *std::max_element(v.frets().begin(), v.frets().end()) >= 6;
    });
    QVERIFY(openAboveFirstWindow);
}

void GuitarMenuTest::boardDrawsCapoAndMirrors()
{
    const auto w = WindowDriver::shown(FixtureDir);
    // The first window has no capo, so no pixel of the capo colour appears.
    QVERIFY(!hasColor(boardImage(*w), CapoColor));
    w->action("actCapo_3")->trigger();
    QVERIFY(hasColor(boardImage(*w), CapoColor));
    QCOMPARE(w->preferences.stored.capo, 3);

    // A right-handed board draws more black nut pixels in the left quarter than in the right.
    const auto [leftBefore, rightBefore] = nutPixels(boardImage(*w));
    QVERIFY(leftBefore > rightBefore);
    w->action("actLeftHanded")->trigger();
    QVERIFY(w->preferences.stored.leftHanded);
    const auto [leftAfter, rightAfter] = nutPixels(boardImage(*w));
    // Left-handed mirrors the board, so the nut's black pixels move to the right quarter.
    QVERIFY(rightAfter > leftAfter);

    // A drawn voicing keeps its mirror and capo.
    w->find();
    const QImage mirrored = boardImage(*w);
    QVERIFY(hasColor(mirrored, CapoColor));
    QVERIFY(nutPixels(mirrored).second > nutPixels(mirrored).first);
    w->action("actLeftHanded")->trigger();
    // Turning left-handed off flips the drawn voicing back, with the nut on the left again.
    QVERIFY(nutPixels(boardImage(*w)).first > nutPixels(boardImage(*w)).second);
    // The description opens with the selected found line, trimmed, followed by a colon, in the
    // format boardIsDescribedInWords checks in full.
    QVERIFY(w->window->fretboard().accessibleDescription().startsWith(
        w->foundLines().first().trimmed() + ':'));
    // Taking the capo off leaves the voicing on the guitar it was found for.
    w->action("actCapo_0")->trigger();
    // The voicing was found with capo 3, so the capo stays drawn after the menu's capo goes to 0.
    QVERIFY(hasColor(boardImage(*w), CapoColor));
}

void GuitarMenuTest::tuningChangeKeepsTheNeck_data()
{
    // One row changes tunings after an ordinary Find; the other changes them after a Find that hit
    // the result limit.
    QTest::addColumn<bool>("tooMany");
    QTest::newRow("after a find") << false;
    QTest::newRow("after too many were found") << true;
}

// Names of two letters ask more of the layout than standard tuning does.
void GuitarMenuTest::tuningChangeKeepsTheNeck()
{
    QFETCH(bool, tooMany);
    const auto w = WindowDriver::shown(FixtureDir);
    w->find();
    if (tooMany) {
        w->choosePastTheLimit();
        w->find();
        // The second Find must stop at the limit, so the tuning changes below start from that
        // state.
        QCOMPARE(w->status(), QStringLiteral("Please narrow your search"));
    }
    // The size is taken after the Find, so every later tuning must keep it to the pixel.
    const QSize size = w->window->size();
    // Half step down gives flat names, Open D gives F#, and Standard returns to single-letter
    // names. The neck and the size are checked after each one.
    for (const char* tuning : {"actTuning_7", "actTuning_3", "actTuning_0"}) {
        w->action(tuning)->trigger();
        QVERIFY2(hasColor(boardImage(*w), NeckColor), tuning);
        QCOMPARE(w->window->size(), size);
    }
}

void GuitarMenuTest::dotLabelsRedrawTheBoard_data()
{
    // The three label kinds other than None. Each must change the board.
    QTest::addColumn<QString>("item");
    QTest::newRow("fingers") << "actLabelsFingers";
    QTest::newRow("notes") << "actLabelsNotes";
    QTest::newRow("intervals") << "actLabelsIntervals";
}

void GuitarMenuTest::dotLabelsRedrawTheBoard()
{
    QFETCH(QString, item);
    const auto w = WindowDriver::shown(FixtureDir);
    w->find();
    // No labels are drawn by default, so this is the plain board, copied for comparison.
    const QImage plain = boardImage(*w);
    w->action(item)->trigger();
    QVERIFY(w->preferences.stored.dotLabels != DotLabels::None);
    QVERIFY(boardImage(*w) != plain);
    // The board differing from plain is not enough on its own, so pixels of the label colour must
    // also appear.
    QVERIFY(hasColor(boardImage(*w), LabelColor));
    // None draws exactly the board without labels.
    w->action("actLabelsNone")->trigger();
    // The comparison is pixel for pixel, so None must leave nothing behind from the labels.
    QCOMPARE(boardImage(*w), plain);
}

void GuitarMenuTest::notesAreSpelledInTheSearchedChord_data()
{
    // key is the exact text of a keyList item; chord is the chord name passed to selectChord.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chord");
    QTest::addColumn<QStringList>("spelling");
    // C#7 spells its third as E#, not F.
    QTest::newRow("C#7 has an E#") << "C#/Db"
                                   << "7" << QStringList{"C#", "E#", "G#", "B"};
    QTest::newRow("Ab7 with flats") << "G#/Ab"
                                    << "7" << QStringList{"Ab", "C", "Eb", "Gb"};
    // The same key row as Ab7, but the minor seventh is spelled with sharps, so the chord, not
    // only the key, decides the spelling.
    QTest::newRow("G#m7 with sharps") << "G#/Ab"
                                      << "m7" << QStringList{"G#", "B", "D#", "F#"};
}

// The board's description names each sounding note as the Notes labels do.
void GuitarMenuTest::notesAreSpelledInTheSearchedChord()
{
    QFETCH(QString, key);
    QFETCH(QString, chord);
    QFETCH(QStringList, spelling);
    const auto w = WindowDriver::shown(FixtureDir);
    auto* keys = w->control<QListWidget>("keyList");
    keys->setCurrentItem(keys->findItems(key, Qt::MatchExactly).first());
    w->selectChord(chord);
    w->find();
    const QString words = w->window->fretboard().accessibleDescription();
    // The part after the first colon, up to any semicolon, lists the sounding strings, and the
    // muted part is dropped. From "x 1 3 3 3 x: string 5 fret 1 Bb, ...; muted: 6, 1" it keeps
    // "string 5 fret 1 Bb, ..., string 2 fret 3 D".
    const QString sounding = words.section(u':', 1).section(u';', 0, 0);
    for (const QString& string : sounding.split(u',')) {
        // The last space-separated word of each entry is the note, for example G# in "string 3
        // fret 1 G#".
        const QString note = string.trimmed().section(u' ', -1);
        QVERIFY2(spelling.contains(note), qPrintable(words));
    }
}

void GuitarMenuTest::easiestFirstReordersAndSelectsTheFirst()
{
    const auto w = WindowDriver::shown(FixtureDir);
    w->selectChord("7");
    w->find();
    const QStringList searchOrder = w->foundLines();
    w->action("actEasiestFirst")->trigger();
    QVERIFY(w->preferences.stored.easiestFirst);
    w->find();
    const QStringList easiest = w->foundLines();
    QVERIFY(easiest != searchOrder);
    QStringList sortedA = easiest, sortedB = searchOrder;
    sortedA.sort();
    sortedB.sort();
    QCOMPARE(sortedA, sortedB);
    // After reordering, the first row is selected and drawn on the board.
    QCOMPARE(w->foundList()->currentIndex().row(), 0);
    QVERIFY(w->window->fretboard().accessibleDescription().startsWith(easiest[0].trimmed() + ':'));

    // Each score must be at least the one before it, so equal scores may sit side by side.
    double previous = -1;
    for (const QString& line : easiest) {
        Voicing v;
        QVERIFY(parseVoicing(line.toStdString(), v));
        // Scores are recomputed here in standard tuning, the tuning this window searched in.
        const double score = easeScore(v, fingerVoicing(v), StandardTuning);
        QVERIFY2(score >= previous, qPrintable(line));
        previous = score;
    }
}

void GuitarMenuTest::choicesSurviveARestart()
{
    // The temporary directory and the settings file inside it are removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath("tavrin.conf");
    {
        // The inner block plays the first run. Its window and SettingsPreferences are gone before
        // the file is opened again below.
        SettingsPreferences preferences(file);
        FakeNotifier notifier;
        testing::FakeSoundOutput sound;
        const auto window =
            createMainWindow(FixtureDir.toStdString(), notifier, preferences, sound);
        // One item is taken from each menu group, and nothing calls save, so each choice must
        // reach the file as it is triggered.
        for (const char* item :
             {"actTuning_2", "actCapo_2", "actOpenAnywhere", "actLeftHanded", "actEasiestFirst",
              "actLabelsIntervals", "actPlayOnSelect", "actStrumArpeggio"})
            window->findChild<QAction*>(QLatin1String(item))->trigger();
    }
    SettingsPreferences preferences(file);
    // liveResults is never triggered, so it stays false. The tuning is stored by its name, DADGAD,
    // not by its menu index.
    const MenuPreferences expected{.liveResults = false,
                                   .tuning = "DADGAD",
                                   .capo = 2,
                                   .openAnywhere = true,
                                   .leftHanded = true,
                                   .easiestFirst = true,
                                   .dotLabels = DotLabels::Intervals,
                                   .playOnSelect = true,
                                   .strum = Strum::Arpeggio};
    QCOMPARE(preferences.load(), expected);
    // The second window is built from what was read back, so the checks below test a restart from
    // the file.
    const auto w = WindowDriver::shown(FixtureDir, preferences.load());
    for (const char* item :
         {"actTuning_2", "actCapo_2", "actOpenAnywhere", "actLeftHanded", "actEasiestFirst",
          "actLabelsIntervals", "actPlayOnSelect", "actStrumArpeggio"})
        QVERIFY2(w->action(QLatin1String(item))->isChecked(), item);
    QCOMPARE(w->window->windowTitle(), Base + " \u2014 DADGAD, capo 2");
    QCOMPARE(stringCaptions(*w), (QStringList{"D", "A", "G", "D"}));
    // The open-strings choice reaches the search settings as well as its menu tick.
    QVERIFY(w->window->searchSettings().openAnywhere);
}

// Remembered before the item is chosen: a capo, so that a tuning choice
// has one to keep, and the first of each group of items unchosen.
const MenuPreferences Remembered{
    .capo = 3, .easiestFirst = true, .dotLabels = DotLabels::Fingers, .strum = Strum::Block};

void GuitarMenuTest::eachMenuChoiceIsSavedAsItIsMade_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<MenuPreferences>("expected");
    // Each row starts from a copy of Remembered and changes one field, so the expected file
    // differs from the seed in only that field.
    const auto with = [](auto change) {
        MenuPreferences expected = Remembered;
        change(expected);
        return expected;
    };
    QTest::newRow("live results") << "actLiveResults"
                                  << with([](auto& p) { p.liveResults = true; });
    // Remembered has capo 3, so this row checks that a tuning choice leaves the saved capo alone.
    QTest::newRow("a tuning, keeping the capo")
        << "actTuning_2" << with([](auto& p) { p.tuning = "DADGAD"; });
    // No capo and capo 12, the two ends of the capo items.
    QTest::newRow("no capo") << "actCapo_0" << with([](auto& p) { p.capo = 0; });
    QTest::newRow("the highest capo") << "actCapo_12" << with([](auto& p) { p.capo = 12; });
    QTest::newRow("open strings") << "actOpenAnywhere"
                                  << with([](auto& p) { p.openAnywhere = true; });
    QTest::newRow("left-handed") << "actLeftHanded" << with([](auto& p) { p.leftHanded = true; });
    QTest::newRow("unisons") << "actAllowUnisons" << with([](auto& p) { p.allowUnisons = true; });
    // Remembered has easiestFirst on, so choosing search order turns it off.
    QTest::newRow("search order") << "actSearchOrder"
                                  << with([](auto& p) { p.easiestFirst = false; });
    // Fingers is the remembered label kind, so each of these three rows changes the stored value.
    const std::pair<const char*, DotLabels> labels[] = {
        {"actLabelsNone", DotLabels::None},
        {"actLabelsNotes", DotLabels::Notes},
        {"actLabelsIntervals", DotLabels::Intervals}};
    // The action name serves as the row name.
    for (const auto& [item, kind] : labels)
        QTest::newRow(item) << item << with([kind](auto& p) { p.dotLabels = kind; });
    QTest::newRow("play on select")
        << "actPlayOnSelect" << with([](auto& p) { p.playOnSelect = true; });
    // Block is the remembered strum, so each row here is a change.
    const std::pair<const char*, Strum> strums[] = {{"actStrumDown", Strum::Down},
                                                    {"actStrumUp", Strum::Up},
                                                    {"actStrumArpeggio", Strum::Arpeggio}};
    for (const auto& [item, style] : strums)
        QTest::newRow(item) << item << with([style](auto& p) { p.strum = style; });
}

// One item chosen, the settings file read again: it holds that choice, and a
// window started from it is the window the choice left behind.
void GuitarMenuTest::eachMenuChoiceIsSavedAsItIsMade()
{
    QFETCH(QString, item);
    QFETCH(MenuPreferences, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath("tavrin.conf");
    // The file is seeded with Remembered before the window that reads it is created.
    SettingsPreferences(file).save(Remembered);
    SettingsPreferences preferences(file);
    FakeNotifier notifier;
    testing::FakeSoundOutput sound;
    const auto chosen = createMainWindow(FixtureDir.toStdString(), notifier, preferences, sound);
    QVERIFY(chosen);
    // No save is called, so the reload below sees only what the trigger itself wrote.
    chosen->findChild<QAction*>(item)->trigger();

    // A new SettingsPreferences reads the file afresh.
    const MenuPreferences reloaded = SettingsPreferences(file).load();
    QCOMPARE(reloaded, expected);
    const auto restarted = WindowDriver::shown(FixtureDir, reloaded);
    // The window where the choice was made and a window started from the reloaded file must agree
    // on the instrument, the title and open strings.
    QCOMPARE(chosen->instrument(), restarted->window->instrument());
    QCOMPARE(chosen->windowTitle(), restarted->window->windowTitle());
    QCOMPARE(chosen->searchSettings().openAnywhere,
             restarted->window->searchSettings().openAnywhere);
}

void GuitarMenuTest::aVanishedTuningFallsBackToStandard()
{
    // Nashville is not among the fixture tunings.
    const auto w = WindowDriver::shown(FixtureDir, MenuPreferences{.tuning = "Nashville"});
    QVERIFY(w->action("actTuning_0")->isChecked());
    QCOMPARE(w->window->instrument().openNotes, StandardTuning.openNotes);
    // The title is plain Base, as for standard tuning with no capo.
    QCOMPARE(w->window->windowTitle(), Base);
}

void GuitarMenuTest::moreTuningsReachesThoseTheMenuHasNoRoomFor_data()
{
    // remembered is the tuning the window starts with, search is the text typed into the dialog,
    // accept says whether the one match is taken, and tuning is the expected result.
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("tuning");
    // Names run "Tuning 0001" to "Tuning 0249", so "ning 0240" is a substring of just one name.
    QTest::newRow("one found by its name") << "Standard"
                                           << "ning 0240" << true << "Tuning 0240";
    // Capital letters still match, so the filter ignores case.
    QTest::newRow("searched in any case") << "Standard"
                                          << "TUNING 0203" << true << "Tuning 0203";
    // Tuning 0007 also has a menu item, so after the dialog its tick goes on actTuning_7.
    QTest::newRow("one the menu lists") << "Standard"
                                        << "ning 0007" << true << "Tuning 0007";
    // Cancelling keeps the remembered tuning rather than the one the search narrowed to.
    QTest::newRow("cancelled") << "Tuning 0001"
                               << "ning 0240" << false << "Tuning 0001";
    // With nothing typed and the dialog cancelled, a remembered tuning beyond the menu stays
    // chosen, and its tick sits on the More tunings item.
    QTest::newRow("remembered beyond the menu, cancelled") << "Tuning 0230"
                                                           << "" << false << "Tuning 0230";
}

// Standard and 249 more: the menu lists the first 200, the dialog every one.
void GuitarMenuTest::moreTuningsReachesThoseTheMenuHasNoRoomFor()
{
    QFETCH(QString, remembered);
    QFETCH(QString, search);
    QFETCH(bool, accept);
    QFETCH(QString, tuning);
    QTemporaryDir dir;
    // Only the chord and muting tables are copied. The tunings file is written here.
    for (const char* table : {"chords.txt", "muting.txt"})
        QVERIFY(QFile::copy(FixtureDir + "/" + table, dir.filePath(table)));
    QFile tunings(dir.filePath("tunings.txt"));
    QVERIFY(tunings.open(QIODevice::WriteOnly));
    // i runs from 1 to 249, written four digits wide with leading zeros. Each entry is a name line
    // followed by a notes line, with the same notes every time.
    for (int i = 1; i < 250; ++i)
        tunings.write(
            QStringLiteral("Tuning %1\nD2 A2 D3 G3 B3 E4\n").arg(i, 4, 10, QChar(u'0')).toUtf8());
    tunings.close();

    const auto w = WindowDriver::shown(dir.path(), MenuPreferences{.tuning = remembered});
    // Actions are numbered by index, with Standard at 0 and Tuning i at i, so the menu stops at
    // actTuning_199 after 200 items.
    QVERIFY(w->window->findChild<QAction*>("actTuning_199"));
    QVERIFY(!w->window->findChild<QAction*>("actTuning_200"));
    w->action("actMoreTunings")->trigger();
    auto* dialog = w->control<QDialog>("moreTuningsDialog");
    QVERIFY(dialog->isVisible());
    auto* list = dialog->findChild<QListView*>("tuningsList");
    // The file lists 249 tunings, but the dialog counts 250.
    QCOMPARE(list->model()->rowCount(), 250);
    // The dialog opens on the remembered tuning, even one that has no menu item.
    QCOMPARE(list->currentIndex().data().toString(), remembered);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("tuningSearchEdit"), search);
    if (accept) {
        // On an accepting row the filter must leave exactly one row, and Return takes it.
        QCOMPARE(list->model()->rowCount(), 1);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        dialog->reject();
    }
    // The dialog must be gone, not just hidden, before the checks below.
    QTRY_VERIFY(!w->window->findChild<QDialog*>("moreTuningsDialog"));

    QCOMPARE(QString::fromStdString(w->window->instrument().name), tuning);
    QCOMPARE(w->preferences.stored.tuning, tuning);
    // The digits after the space give the index: "Tuning 0240" gives 240.
    const int number = tuning.section(u' ', 1).toInt();
    // Below 200 the tick goes on the tuning's own item. Otherwise it goes on actMoreTunings, so
    // 240 ticks actMoreTunings and 7 ticks actTuning_7.
    const QString ticked = number < 200 ? QStringLiteral("actTuning_%1").arg(number)
                                        : QStringLiteral("actMoreTunings");
    QVERIFY2(w->action(ticked)->isChecked(), qPrintable(ticked));
}

void GuitarMenuTest::boardIsDescribedInWords_data()
{
    // A voicing lists frets from string 6 to string 1, with x for a muted string. tuning is an
    // index into the loaded tunings, and key is the key passed to ChordSpelling.
    QTest::addColumn<QString>("voicing");
    QTest::addColumn<int>("tuning");
    QTest::addColumn<int>("capo");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("words");
    // Muted strings are not listed among the sounding ones; they follow "; muted:" instead.
    QTest::newRow("C, open strings, a mute")
        << "x 3 2 0 1 0" << 0 << 0 << 0
        << "x 3 2 0 1 0: string 5 fret 3 C, string 4 fret 2 E, string 3 open G, "
           "string 2 fret 1 C, string 1 open E; muted: 6";
    // Two mutes are listed in the voicing's order, 6 then 1, and key 10 spells the notes with
    // flats.
    QTest::newRow("flats in Bb, two mutes")
        << "x 1 3 3 3 x" << 0 << 0 << 10
        << "x 1 3 3 3 x: string 5 fret 1 Bb, string 4 fret 3 F, string 3 fret 3 Bb, "
           "string 2 fret 3 D; muted: 6, 1";
    // With nothing muted the muted part is left out entirely, and key 4 spells with sharps, giving
    // G#.
    QTest::newRow("sharps in E, nothing muted")
        << "0 2 2 1 0 0" << 0 << 0 << 4
        << "0 2 2 1 0 0: string 6 open E, string 5 fret 2 B, string 4 fret 2 E, "
           "string 3 fret 1 G#, string 2 open B, string 1 open E";
    // Notes include the capo while frets do not. DADGAD's open D on string 6 with capo 2 is
    // described as E, and fret 12 on string 1 is also E.
    QTest::newRow("DADGAD with a capo")
        << "0 0 0 0 0 12" << 2 << 2 << 4
        << "0 0 0 0 0 12: string 6 open E, string 5 open B, string 4 open E, "
           "string 3 open A, string 2 open B, string 1 fret 12 E";
}

void GuitarMenuTest::boardIsDescribedInWords()
{
    QFETCH(QString, voicing);
    QFETCH(int, tuning);
    QFETCH(int, capo);
    QFETCH(int, key);
    QFETCH(QString, words);
    // The tables are loaded directly, with no window.
    const LoadResult loaded = loadTables(FixtureDir.toStdString());
    QVERIFY(loaded.tables);
    // The tuning is copied, so the capo is set on this copy only.
    Instrument instrument = loaded.tables->tunings.at(static_cast<std::size_t>(tuning));
    instrument.capo = capo;
    Voicing v;
    QVERIFY(parseVoicing(voicing.toStdString(), v));
    QCOMPARE(QString::fromStdString(
                 describeVoicing(v, instrument, ChordSpelling{key, std::nullopt, {}})),
             words);
}

// QTEST_MAIN provides main, which runs every private slot of the class.
QTEST_MAIN(GuitarMenuTest)
#include "guitarmenu_test.moc"
