// File > Export diagram…, Export chord sheet…, Print… and Edit > Copy,
// driven through a desktop whose dialogs answer at once; the files are read
// back as a user's programs would.

#include "windowdriver.h"

#include "board/chordbox.h"
#include "board/fretboard.h"
#include "board/sheet.h"
#include "board/svgsurface.h"
#include "ui/desktop.h"
#include "ui/exportfiles.h"
#include "ui/foundlistmodel.h"

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

using namespace tavrin;

namespace {

// Folder of tables that every WindowDriver in these tests is opened on; it comes from the
// TAVRIN_UI_FIXTURES macro, so the build must define it.
const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);

// Answers the save dialog with `answer` and the print dialog by printing to
// `printFile` as a PDF; the clipboard is the real one.
class FakeDesktop : public Desktop {
public:
    // Records each request in call order, so a test reads requests[0] and requests[1] for the
    // first and second dialog, and hands back the preset answer; a default SaveChoice is how the
    // tests cancel.
    SaveChoice askSaveFile(QWidget*, const SaveRequest& request) override
    {
        requests << request;
        return answer;
    }
    // No test here opens a file, so this dialog always answers with an empty name.
    QString askOpenFile(QWidget*, const OpenRequest&) override { return {}; }
    // Turns the print into a PDF at printFile on printPage; an empty printFile makes this return
    // false, which the window sees as a cancelled print.
    bool askPrint(QWidget*, QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        printer.setPageSize(printPage);
        return !printFile.isEmpty();
    }
    // Passes the data on to the system desktop, so Copy reaches the application clipboard that
    // copyPutsLinesAndChordBoxOnTheClipboard reads back.
    void setClipboard(QMimeData* data) override { systemDesktop().setClipboard(data); }

    // Returned to every save dialog until a test changes it; left default it cancels.
    SaveChoice answer;
    QList<SaveRequest> requests;
    // Empty by default, so only a test that sets it lets a print go ahead.
    QString printFile;
    QPageSize printPage{QPageSize::A4};
};

// A window driver and the fake desktop it was given, kept together for one test's whole run.
struct Found {
    std::unique_ptr<WindowDriver> w;
    FakeDesktop desktop;

    // The found list's model must be a FoundListModel: the cast result is dereferenced without a
    // check.
    const FoundListModel& model() const
    {
        return *qobject_cast<const FoundListModel*>(w->foundList()->model());
    }
};

// The window with C major found, after clicking `options`, and the fake
// desktop in place.
std::unique_ptr<Found> foundCMajor(const QStringList& options = {})
{
    auto found = std::make_unique<Found>();
    // Shows the window on the fixture tables before the desktop is swapped in.
    found->w = WindowDriver::shown(FixtureDir);
    // Set before any click or search so every dialog and clipboard write in the test goes to the
    // fake.
    found->w->window->setDesktop(found->desktop);
    // Each option is a control's object name, clicked in the given order before the search.
    for (const QString& option : options)
        found->w->click(option);
    found->w->find();
    // The tests click lines by row number, so too short a list stops the whole run with qFatal
    // rather than failing one test later.
    if (found->w->foundList()->model()->rowCount() < 3)
        qFatal("C major found too few voicings");
    return found;
}

void clickLine(const WindowDriver& w, int row, Qt::KeyboardModifiers modifiers = {})
{
    QListView* list = w.foundList();
    // Scrolling first keeps the row's rectangle inside the viewport; a row off screen would be
    // clicked at a point that hits nothing.
    list->scrollTo(list->model()->index(row, 0));
    // Clicking at the centre of the row with Ctrl or Shift held lets the list view apply its own
    // selection rules, as a user's click would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualRect(list->model()->index(row, 0)).center());
}

// The voicing the board draws: its description starts with the voicing line.
QString boardDescription(const WindowDriver& w)
{
    // Keeps the text before the first colon: a description "A: B" yields "A".
    return w.control("fretboard")->accessibleDescription().section(u':', 0, 0);
}

// Pages pdftoppm renders from `file`; -1 when it cannot read it.
int renderedPdfPages(const QString& file)
{
    QTemporaryDir out;
    QProcess pdftoppm;
    // At 10 dpi the pages render quickly; pdftoppm writes one PNG per page named after the "page"
    // prefix inside the temporary folder.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), file,
                    out.filePath(QStringLiteral("page"))});
    // A timeout after 30 seconds, a failed start or a non-zero exit all give -1.
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0)
        return -1;
    // One file per rendered page, so the count of files is the count of pages.
    return static_cast<int>(QDir(out.path()).entryList(QDir::Files).size());
}

// The page size pdfinfo reads from the first page, e.g. "612 x 792 pts (letter)".
QString pdfPageSize(const QString& file)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file});
    // The result of the wait is not checked; no output leaves no "Page size:" line, so the
    // function returns an empty string and the callers' endsWith checks fail.
    pdfinfo.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed();
    return {};
}

bool parsesAsSvg(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    // The document's first element must be <svg>; anything else fails at once.
    if (!reader.readNextStartElement() || reader.name() != u"svg")
        return false;
    // Reading to the end makes the reader report malformed XML anywhere in the file, not just at
    // the top.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, as does a failed open; either ends the run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened reads as empty, which the callers' checks then reject.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool near(QRgb pixel, Rgb colour)
{
    // Each of red, green and blue must differ by less than 40 from the colour; alpha is not
    // compared.
    return std::abs(qRed(pixel) - colour.red) < 40 && std::abs(qGreen(pixel) - colour.green) < 40 &&
           std::abs(qBlue(pixel) - colour.blue) < 40;
}

// Enough voicings for a sheet of several pages.
const QStringList ManyVoicings{"doublingOn", "anyMuting", "wideSpan"};

// The board's pixel at a point in board units, in a picture `image` wide.
QRgb boardPixel(const QImage& image, float x, float y)
{
    // Geometry at the board's own picture size, so board units map onto any PNG that shows the
    // same scale area.
    const FretGeometry g =
        computeGeometry(BoardPictureWidth, BoardPictureHeight, GuitarStringCount);
    // Board units become pixels by their share of the scale: with scaleLeft 10, scaleWidth 200 and
    // a 400-pixel picture, x = 110 lands on pixel 200.
    const double px = double(x - g.scaleLeft) / double(g.scaleWidth) * image.width();
    const double py = double(y - g.scaleTop) / double(g.scaleHeight) * image.height();
    // Pixel coordinates are truncated toward zero.
    return image.pixel(static_cast<int>(px), static_cast<int>(py));
}

// A PNG of the board shows the voicing's dots in red on the neck's colour.
void checkBoardPng(const QImage& image, const Voicing& voicing)
{
    const FretGeometry g =
        computeGeometry(BoardPictureWidth, BoardPictureHeight, GuitarStringCount);
    for (int string = 1; string <= GuitarStringCount; ++string) {
        // A fret of zero or below has no dot on the neck, so that string is skipped.
        const int fret = voicing.at(string);
        if (fret <= 0)
            continue;
        // QVERIFY returns only from this helper; the calling test is marked failed but carries on.
        QVERIFY2(near(boardPixel(image, dotX(g, {}, fret), g.stringY(string)), DotColor),
                 qPrintable(QStringLiteral("no dot on string %1").arg(string)));
    }
    // Between the two highest strings, in the middle of the first fret.
    const float between = (g.stringY(1) + g.stringY(2)) / 2;
    // No dot is drawn between two strings, so this point in the first fret must show the neck
    // colour.
    QVERIFY(near(boardPixel(image, g.fretMiddleX[1], between), NeckColor));
}

// A PNG of the chord box has the box's shape and ink on the lowest string.
void checkChordBoxPng(const QImage& image, const Voicing& voicing)
{
    ChordBoxInput input;
    input.voicing = voicing;
    // The box is laid out for the voicing alone, as the export draws it.
    const ChordBoxLayout layout = layoutChordBox(input);
    // The picture keeps the layout's aspect ratio: height is the width times height over width,
    // rounded.
    QCOMPARE(image.height(), qRound(image.width() * double(layout.height() / layout.width())));
    const double scale = image.width() / double(layout.width());
    // Three pixels above the bottom fret line; image y grows downward, so subtracting moves up
    // into the last fret row.
    const int y = static_cast<int>(layout.fretLineY(layout.fretRows) * scale) - 3;
    // Column of string 6 in pixels.
    const int x = static_cast<int>(layout.stringX(6) * scale);
    int darkest = 255;
    // The darkest of five pixels across the string, so a line one or two pixels off still counts.
    for (int dx = -2; dx <= 2; ++dx)
        darkest = std::min(darkest, qGray(image.pixel(x + dx, y)));
    QVERIFY2(darkest < 100, qPrintable(QString::number(darkest)));
    // A pixel near the bottom-left corner has nothing drawn on it and must show the background.
    QVERIFY(near(image.pixel(1, image.height() - 2), BackgroundColor));
}

} // namespace

// Each _data slot feeds rows to the test slot of the same name that follows it.
class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void itemsNeedSomethingFound();
    void exportsTheCurrentVoicing_data();
    void exportsTheCurrentVoicing();
    void sheetHoldsThePickedLinesOrAll_data();
    void sheetHoldsThePickedLinesOrAll();
    void sheetPaperFollowsTheLocale_data();
    void sheetPaperFollowsTheLocale();
    void failedWriteSaysWhyAndLeavesNoFile_data();
    void failedWriteSaysWhyAndLeavesNoFile();
    void dialogsOpenInTheLastFolder();
    void onlyAWrittenExportMovesTheFolder_data();
    void onlyAWrittenExportMovesTheFolder();
    void exportDrawsTheCapoOfTheSearch();
    void titleNamesTheSearchedChord_data();
    void titleNamesTheSearchedChord();
    void printsTheSheetThroughThePrinter_data();
    void printsTheSheetThroughThePrinter();
    void boardFollowsTheCurrentLineAmongSelected();
    void copyPutsLinesAndChordBoxOnTheClipboard();
    void systemDialogsAreNamed();
};

void ExportTest::itemsNeedSomethingFound()
{
    const auto w = WindowDriver::shown(FixtureDir);
    // The four actions that need found voicings: both exports, print and copy.
    const QStringList items{"actExportDiagram", "actExportSheet", "actPrint", "actCopy"};
    for (const QString& name : items)
        QVERIFY2(!w->action(name)->isEnabled(), qPrintable(name));
    w->find();
    for (const QString& name : items) {
        QVERIFY2(w->action(name)->isEnabled(), qPrintable(name));
        QString caption = w->action(name)->text();
        // A caption of only mnemonic ampersands counts as empty once the ampersands are removed.
        QVERIFY(!caption.remove(u'&').isEmpty());
    }
    QCOMPARE(w->action("actCopy")->shortcut(), QKeySequence(QKeySequence::Copy));
    // No tone selected: nothing found, nothing to export.
    w->setChecked("tone_0", false);
    w->setChecked("tone_4", false);
    w->setChecked("tone_7", false);
    w->find();
    QCOMPARE(w->foundList()->model()->rowCount(), 0);
    for (const QString& name : items)
        QVERIFY2(!w->action(name)->isEnabled(), qPrintable(name));
}

void ExportTest::exportsTheCurrentVoicing_data()
{
    // filter is the dialog's chosen filter, typed the name the user entered, written the file
    // expected in the folder.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("chord box as SVG") << "Chord box, SVG (*.svg)"
                                      << "box.svg"
                                      << "box.svg";
    QTest::newRow("chord box as PNG") << "Chord box, PNG (*.png)"
                                      << "box.png"
                                      << "box.png";
    QTest::newRow("chord box as PDF") << "Chord box, PDF (*.pdf)"
                                      << "box.pdf"
                                      << "box.pdf";
    QTest::newRow("fretboard as SVG") << "Fretboard, SVG (*.svg)"
                                      << "neck.svg"
                                      << "neck.svg";
    QTest::newRow("fretboard as PNG") << "Fretboard, PNG (*.png)"
                                      << "neck.png"
                                      << "neck.png";
    QTest::newRow("fretboard as PDF") << "Fretboard, PDF (*.pdf)"
                                      << "neck.pdf"
                                      << "neck.pdf";
    QTest::newRow("the typed extension wins") << "Chord box, SVG (*.svg)"
                                              << "box.PNG"
                                              << "box.PNG";
    QTest::newRow("no extension takes the filter's") << "Fretboard, PNG (*.png)"
                                                     << "neck"
                                                     << "neck.png";
}

// Row 1 is clicked so the export must draw the current line, not simply the first found.
void ExportTest::exportsTheCurrentVoicing()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const auto found = foundCMajor();
    clickLine(*found->w, 1);
    found->desktop.answer = {dir.filePath(typed), filter};
    found->w->action("actExportDiagram")->trigger();

    // Any message means the export reported a problem; they are joined into the failure text.
    QVERIFY2(found->w->notifier.messages.isEmpty(),
             qPrintable(found->w->notifier.messages.join("")));
    // Exactly one file, with the expected name: a typed extension is kept, a missing one comes
    // from the filter.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    const QString file = dir.filePath(written);
    const Voicing& voicing = found->model().voicing(1);
    const bool board = filter.startsWith(u"Fretboard");
    // Each format is checked as its reader sees it: SVG must parse, PNG must show the voicing, PDF
    // must render to one page.
    switch (*formatOfFile(file.toStdString())) {
    case FileFormat::Svg:
        QVERIFY(parsesAsSvg(readAll(file)));
        break;
    case FileFormat::Png: {
        const QImage image(file);
        QVERIFY(!image.isNull());
        if (board)
            checkBoardPng(image, voicing);
        else
            checkChordBoxPng(image, voicing);
        break;
    }
    case FileFormat::Pdf:
        QCOMPARE(renderedPdfPages(file), 1);
        break;
    }
}

void ExportTest::sheetHoldsThePickedLinesOrAll_data()
{
    // One picked line means the sheet holds every found line; more than one, only those picked.
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("one line: all, as PDF") << QList<int>{1} << "all.pdf";
    QTest::newRow("three lines, as PDF") << QList<int>{0, 2, 4} << "three.pdf";
    QTest::newRow("three lines, as SVG") << QList<int>{0, 2, 4} << "three.svg";
}

void ExportTest::sheetHoldsThePickedLinesOrAll()
{
    QFETCH(QList<int>, picked);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    // ManyVoicings gives a list long enough that the whole list needs several pages.
    const auto found = foundCMajor(ManyVoicings);
    clickLine(*found->w, picked.first());
    for (const int row : picked.mid(1))
        clickLine(*found->w, row, Qt::ControlModifier);
    // The filter stays PDF even for the .svg row; the typed extension decides the format.
    found->desktop.answer = {dir.filePath(fileName), "Chord sheet, PDF (*.pdf)"};
    found->w->action("actExportSheet")->trigger();
    QVERIFY(found->w->notifier.messages.isEmpty());

    const QString file = dir.filePath(fileName);
    // Expected box count: the picked lines when several are picked, otherwise every found row.
    const int boxes = picked.size() > 1 ? static_cast<int>(picked.size())
                                        : found->w->foundList()->model()->rowCount();
    SheetInput sheet;
    // Only the number of boxes is given to layoutSheet, to learn how many pages that many boxes
    // take.
    sheet.boxes.resize(static_cast<std::size_t>(boxes));
    if (fileName.endsWith(u".svg")) {
        const QByteArray svg = readAll(file);
        QVERIFY(parsesAsSvg(svg));
        // The chord's name over each box, and in the title line.
        QCOMPARE(svg.count("Cmaj"), boxes + 1);
        return;
    }
    const int pages = layoutSheet(sheet).pageCount;
    // The whole-list case must span several pages and the three-line case fit one, so both paths
    // are really tested.
    QCOMPARE(pages > 1, picked.size() == 1);
    // The PDF must render to the page count the layout predicts.
    QCOMPARE(renderedPdfPages(file), pages);
}

void ExportTest::sheetPaperFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("paper");
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "letter";
    QTest::newRow("Canada, in French") << QLocale(QLocale::French, QLocale::Canada) << "letter";
    QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "A4";
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << "A4";
}

void ExportTest::sheetPaperFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, paper);
    QTemporaryDir dir;
    const auto found = foundCMajor();
    // A copy of the current default, taken before the test's locale replaces it.
    const QLocale before;
    QLocale::setDefault(locale);
    found->desktop.answer = {dir.filePath("sheet.pdf"), "Chord sheet, PDF (*.pdf)"};
    found->w->action("actExportSheet")->trigger();
    // Restored before any check, so a failing comparison cannot leave the locale set for later
    // tests.
    QLocale::setDefault(before);
    const QString size = pdfPageSize(dir.filePath("sheet.pdf"));
    // pdfinfo names the paper in brackets at the end, as "(letter)" or "(A4)".
    QVERIFY2(size.endsWith(QStringLiteral("(%1)").arg(paper)), qPrintable(size));
}

void ExportTest::failedWriteSaysWhyAndLeavesNoFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("action");
    // Paths are relative to the temporary folder; "missing" does not exist, and "plain" is a file
    // the test creates, so nothing can be written below it.
    QTest::newRow("diagram into a missing folder") << "missing/box.svg"
                                                   << "actExportDiagram";
    QTest::newRow("sheet under a file, not a folder") << "plain/sheet.pdf"
                                                      << "actExportSheet";
    QTest::newRow("picture under a file, not a folder") << "plain/box.png"
                                                        << "actExportDiagram";
}

void ExportTest::failedWriteSaysWhyAndLeavesNoFile()
{
    QFETCH(QString, path);
    QFETCH(QString, action);
    QTemporaryDir dir;
    // Creates the empty file "plain" that two rows try to write under.
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const auto found = foundCMajor();
    // PNG rows pick the chord box PNG filter; the others get "(*.svg *.pdf)", leaving the typed
    // extension to choose the format.
    const QString filter = path.endsWith(u".png") ? "Chord box, PNG (*.png)" : "(*.svg *.pdf)";
    found->desktop.answer = {dir.filePath(path), filter};
    found->w->action(action)->trigger();

    const QStringList& messages = found->w->notifier.messages;
    // One failure gives exactly one message.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(dir.filePath(path)), qPrintable(messages[0]));
    // The reason follows the file's name.
    const QString reason = messages[0].section(QStringLiteral("\": "), 1);
    QVERIFY2(reason.size() > 3, qPrintable(messages[0]));
    // Only "plain" remains: the failed export created no file and no folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"plain"});
}

void ExportTest::dialogsOpenInTheLastFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("songs"));
    const auto found = foundCMajor();
    // The same answer serves both exports, so the sheet also writes songs/box.svg over the
    // diagram.
    found->desktop.answer = {dir.filePath("songs/box.svg"), "Chord box, SVG (*.svg)"};
    found->w->action("actExportDiagram")->trigger();
    found->w->action("actExportSheet")->trigger();
    QCOMPARE(found->desktop.requests.size(), 2);
    const SaveRequest& diagram = found->desktop.requests[0];
    const SaveRequest& sheet = found->desktop.requests[1];
    QCOMPARE(diagram.name, QStringLiteral("exportDiagramDialog"));
    QVERIFY(!diagram.title.isEmpty() && !sheet.title.isEmpty());
    // The suggested file name is the chord's name plus the format's extension.
    QCOMPARE(diagram.fileName, QStringLiteral("Cmaj.svg"));
    // The sheet dialog opens in the folder the diagram was just written to.
    QCOMPARE(sheet.folder, dir.filePath("songs"));
    QCOMPARE(found->w->preferences.stored.lastExportFolder, dir.filePath("songs"));
    // Cancelling writes nothing and keeps the folder.
    found->desktop.answer = {};
    found->w->action("actExportDiagram")->trigger();
    QCOMPARE(QDir(dir.filePath("songs")).entryList(QDir::Files), QStringList{"box.svg"});
}

void ExportTest::onlyAWrittenExportMovesTheFolder_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("exportTo");
    QTest::addColumn<QString>("opensIn");
    QTest::addColumn<QString>("rememberedAfter");
    // "(dir)" stands for a fresh writable folder, "(home)" for the home folder.
    QTest::newRow("a write that fails keeps the folder") << "(dir)"
                                                         << "/proc/box.svg"
                                                         << "(dir)"
                                                         << "(dir)";
    QTest::newRow("a write into a missing folder keeps the folder") << "(dir)"
                                                                    << "(dir)/missing/box.svg"
                                                                    << "(dir)"
                                                                    << "(dir)";
    QTest::newRow("a folder that is gone opens home") << "(dir)/gone"
                                                      << ""
                                                      << "(home)"
                                                      << "(dir)/gone";
    QTest::newRow("a file in the folder's place opens home") << "(dir)/file"
                                                             << ""
                                                             << "(home)"
                                                             << "(dir)/file";
    // /proc exists but cannot be written to, so it is not offered as the starting folder.
    QTest::newRow("a read-only folder opens home") << "/proc"
                                                   << ""
                                                   << "(home)"
                                                   << "/proc";
    QTest::newRow("a written file moves the folder") << ""
                                                     << "(dir)/songs/box.svg"
                                                     << "(home)"
                                                     << "(dir)/songs";
}

void ExportTest::onlyAWrittenExportMovesTheFolder()
{
    QFETCH(QString, remembered);
    QFETCH(QString, exportTo);
    QFETCH(QString, opensIn);
    QFETCH(QString, rememberedAfter);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("songs"));
    // A plain file named "file", so "(dir)/file" names something that is not a folder.
    writeFile(dir.filePath("file"), "not a folder");
    // Puts the real paths in place of the placeholders; an empty string stays empty.
    const auto in = [&dir](QString path) {
        return path.replace(QStringLiteral("(dir)"), dir.path())
            .replace(QStringLiteral("(home)"), QDir::homePath());
    };
    auto found = std::make_unique<Found>();
    // The remembered folder must be in place when the window is made, so foundCMajor, which takes
    // none, cannot be used here.
    found->w = WindowDriver::shown(FixtureDir, MenuPreferences{.lastExportFolder = in(remembered)});
    found->w->window->setDesktop(found->desktop);
    found->w->find();
    found->desktop.answer = {in(exportTo), "Chord box, SVG (*.svg)"};
    found->w->action("actExportDiagram")->trigger();
    QCOMPARE(found->desktop.requests.size(), 1);
    // The folder the dialog was opened in.
    QCOMPARE(found->desktop.requests[0].folder, in(opensIn));
    QCOMPARE(found->w->preferences.stored.lastExportFolder, in(rememberedAfter));
}

// The board and box show the guitar the voicings were found for, whatever
// the Guitar menu says since.
void ExportTest::exportDrawsTheCapoOfTheSearch()
{
    QTemporaryDir dir;
    auto found = std::make_unique<Found>();
    found->w = WindowDriver::shown(FixtureDir);
    found->w->window->setDesktop(found->desktop);
    // Capo 2 is set before the search and capo 5 after, so the two settings differ.
    found->w->action("actCapo_2")->trigger();
    found->w->find();
    found->w->action("actCapo_5")->trigger();
    found->desktop.answer = {dir.filePath("neck.svg"), "Fretboard, SVG (*.svg)"};
    found->w->action("actExportDiagram")->trigger();
    const Voicing& voicing = found->model().voicing(0);
    const QByteArray written = readAll(dir.filePath("neck.svg"));
    // The written SVG must equal, byte for byte, the board drawn with the search's capo.
    QCOMPARE(written, QByteArray::fromStdString(fretboardSvg(&voicing, BoardStyle{.capo = 2})));
    // It must also differ from the capo set later; otherwise the first check could pass with the
    // capo making no difference.
    QVERIFY(written != QByteArray::fromStdString(fretboardSvg(&voicing, BoardStyle{.capo = 5})));
}

void ExportTest::titleNamesTheSearchedChord_data()
{
    // before lists boxes clicked before the search, comma-separated; after is one box clicked
    // after it; title is the expected file name without extension.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("title");
    QTest::newRow("the table's chord") << ""
                                       << ""
                                       << "Cmaj";
    QTest::newRow("a tone added by hand makes another chord") << "tone_10"
                                                              << ""
                                                              << "C7";
    QTest::newRow("tones of no chord") << "tone_10,tone_11"
                                       << ""
                                       << "C (R 3 5 b7 7)";
    QTest::newRow("settings changed since the search") << ""
                                                       << "tone_10"
                                                       << "Cmaj";
}

void ExportTest::titleNamesTheSearchedChord()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, title);
    // SkipEmptyParts turns an empty before into no clicks at all.
    const auto found = foundCMajor(before.split(u',', Qt::SkipEmptyParts));
    if (!after.isEmpty())
        found->w->click(after);
    // The answer is left default, so both dialogs cancel; only the suggested names are read.
    found->w->action("actExportDiagram")->trigger();
    found->w->action("actExportSheet")->trigger();
    QCOMPARE(found->desktop.requests[0].fileName, title + ".svg");
    QCOMPARE(found->desktop.requests[1].fileName, title + ".pdf");
}

void ExportTest::printsTheSheetThroughThePrinter_data()
{
    QTest::addColumn<QList<int>>("picked");
    // The page size the fake print dialog sets on the printer, and the name pdfinfo gives it.
    QTest::addColumn<QPageSize>("page");
    QTest::addColumn<QString>("paper");
    QTest::newRow("all on A4") << QList<int>{0} << QPageSize(QPageSize::A4) << "A4";
    QTest::newRow("two lines on Letter")
        << QList<int>{1, 3} << QPageSize(QPageSize::Letter) << "letter";
}

void ExportTest::printsTheSheetThroughThePrinter()
{
    QFETCH(QList<int>, picked);
    QFETCH(QPageSize, page);
    QFETCH(QString, paper);
    QTemporaryDir dir;
    const auto found = foundCMajor(ManyVoicings);
    clickLine(*found->w, picked.first());
    for (const int row : picked.mid(1))
        clickLine(*found->w, row, Qt::ControlModifier);
    // A non-empty printFile makes the fake print dialog accept.
    found->desktop.printFile = dir.filePath("printed.pdf");
    found->desktop.printPage = page;
    found->w->action("actPrint")->trigger();
    QVERIFY(found->w->notifier.messages.isEmpty());

    SheetInput sheet;
    // Same rule as the sheet export: several picked lines print alone, a single one prints the
    // whole list.
    sheet.boxes.resize(picked.size() > 1
                           ? static_cast<std::size_t>(picked.size())
                           : static_cast<std::size_t>(found->w->foundList()->model()->rowCount()));
    const int pages = layoutSheet(sheet).pageCount;
    QCOMPARE(pages > 1, picked.size() == 1);
    QCOMPARE(renderedPdfPages(found->desktop.printFile), pages);
    const QString size = pdfPageSize(found->desktop.printFile);
    QVERIFY2(size.endsWith(QStringLiteral("(%1)").arg(paper)), qPrintable(size));
}

void ExportTest::boardFollowsTheCurrentLineAmongSelected()
{
    const auto found = foundCMajor();
    const WindowDriver& w = *found->w;
    const QStringList lines = w.foundLines();
    struct Step {
        int row;
        Qt::KeyboardModifiers modifiers;
        // How many lines must be selected after the click.
        int selected;
    };
    // Ctrl adds a line, Shift the range from the last click to the line,
    // Ctrl again drops one: the board draws the line clicked last, selected
    // or not.
    const Step steps[] = {{0, {}, 1},
                          {2, Qt::ControlModifier, 2},
                          {4, Qt::ShiftModifier, 4},
                          {3, Qt::ControlModifier, 3}};
    // Shift from row 2 to row 4 selects 2, 3 and 4 with row 0, making 4; Ctrl on row 3 then drops
    // it to 3, yet row 3 becomes current and is drawn.
    for (const Step& step : steps) {
        clickLine(w, step.row, step.modifiers);
        QCOMPARE(w.foundList()->currentIndex().row(), step.row);
        QCOMPARE(w.foundList()->selectionModel()->selectedRows().size(), step.selected);
        // The board's description must start with the clicked line's text.
        QCOMPARE(boardDescription(w), lines[step.row].trimmed());
    }
}

void ExportTest::copyPutsLinesAndChordBoxOnTheClipboard()
{
    const auto found = foundCMajor();
    const WindowDriver& w = *found->w;
    const QStringList lines = w.foundLines();
    // Row 2 then Ctrl on row 0 leaves both selected, with row 0 current.
    clickLine(w, 2);
    clickLine(w, 0, Qt::ControlModifier);
    // Ctrl+C is sent to the list itself, where the Copy shortcut must reach.
    QTest::keyClick(w.foundList(), Qt::Key_C, Qt::ControlModifier);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // The lines come in list order, 0 before 2, not click order, each ending with a newline.
    QCOMPARE(data->text(), lines[0].trimmed() + "\n" + lines[2].trimmed() + "\n");
    // The chord box goes on the clipboard as PNG bytes under image/png.
    const QImage box = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    QVERIFY(!box.isNull());
    // The picture is of the current line, the last one clicked.
    checkChordBoxPng(box, found->model().voicing(0));
    // The same box is also offered as SVG, which must name the chord.
    QVERIFY(parsesAsSvg(data->data(QStringLiteral("image/svg+xml"))));
    QVERIFY(data->data(QStringLiteral("image/svg+xml")).contains("Cmaj"));
}

// The modal dialog that opens next, named and then cancelled.
struct DialogSeen {
    // The dialog's object name.
    QString name;
    // The dialog's accessible name.
    QString spokenName;
};

void cancelNextDialog(DialogSeen& seen)
{
    // The dialog's exec blocks the test but runs the event loop, so a timer polling every 20
    // milliseconds can find it; the timer has no parent and keeps polling until a dialog appears.
    auto* poll = new QTimer;
    poll->setInterval(20);
    // seen is captured by reference, so it must live until the dialog has closed.
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = {dialog->objectName(), dialog->accessibleName()};
        // Rejecting cancels the dialog, and the timer is deleted once it has seen one.
        dialog->reject();
        poll->deleteLater();
    });
    poll->start();
}

void ExportTest::systemDialogsAreNamed()
{
    // The real desktop, so the system's own dialogs are opened.
    SystemDesktop desktop;
    DialogSeen seen;
    // Armed before the blocking call, which only returns once the timer has cancelled the dialog.
    cancelNextDialog(seen);
    // Object name, title, starting folder, suggested name and filters of the save dialog.
    const SaveChoice choice = desktop.askSaveFile(nullptr, {"exportSheetDialog",
                                                            "Export chord sheet",
                                                            QDir::tempPath(),
                                                            "Cmaj.pdf",
                                                            {"Chord sheet, PDF (*.pdf)"}});
    // A cancelled save dialog gives an empty file name.
    QVERIFY(choice.fileName.isEmpty());
    QCOMPARE(seen.name, QStringLiteral("exportSheetDialog"));
    QCOMPARE(seen.spokenName, QStringLiteral("Export chord sheet"));

    // Cleared so the print check cannot pass on what the save dialog left.
    seen = {};
    cancelNextDialog(seen);
    QPrinter printer;
    // A cancelled print dialog makes askPrint return false.
    QVERIFY(!desktop.askPrint(nullptr, printer));
    QCOMPARE(seen.name, QStringLiteral("printDialog"));
    QVERIFY(!seen.spokenName.isEmpty());
}

// Creates the application the widgets need and runs every private slot.
QTEST_MAIN(ExportTest)
#include "export_test.moc"
