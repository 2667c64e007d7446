/*
 * Turns the found voicings into diagram files, chord sheets, printed pages and clipboard data, and
 * enables or disables the menu items that start each of these. Each menu action reads rows from
 * the list view and the model. It builds its drawing input through exportView, using the session's
 * last search and the remembered choices. The result goes to saveExport, the printer, or the
 * Desktop's clipboard. saveExport reports any failure through the Notifier, and only after a whole
 * write does it remember the folder that dialogFolder offers next.
 */
#include "ui/foundexports.h"

#include "export/export.h"
#include "session/titles.h"
#include "ui/exportfiles.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/menubuilding.h"
#include "ui/notifier.h"
#include "ui/preferences.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <exception>
#include <functional>

namespace tavrin {

namespace {

// Tried rather than judged from the permissions, which let root write
// anywhere, /proc included.
bool canCreateFileIn(const QString& folder)
{
    // An empty remembered folder, or one that is no longer a directory, is rejected before any
    // probe file is tried.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // QTemporaryFile replaces the XXXXXX to make a unique name and removes the probe when it goes
    // out of scope, so the test leaves nothing behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tavrin-XXXXXX")));
    return probe.open();
}

// A chord's title as a file name: no folder separators.
QString fileNameOf(const QString& title) { return QString(title).replace(u'/', u'-'); }

} // namespace

// Parented to the window, which deletes it, so every reference kept here must live at least as
// long as the window.
FoundExports::FoundExports(QWidget& window, const Session& session, RememberedChoices& remembered,
                           Notifier& notifier, FoundListView& list, FoundListModel& model)
    : QObject(&window), m_window(window), m_session(session), m_remembered(remembered),
      m_notifier(notifier), m_list(list), m_model(model)
{
    // A new result or a clear both reset the model, and each reset rechecks the items added so
    // far.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &FoundExports::foundListReset);
}

void FoundExports::addFileItems(QMenu* file)
{
    QAction* diagram = addMenuItem(m_window, file, "actExportDiagram", tr("Export &diagram…"));
    connect(diagram, &QAction::triggered, this, &FoundExports::exportDiagram);
    QAction* sheet = addMenuItem(m_window, file, "actExportSheet", tr("Export chord &sheet…"));
    connect(sheet, &QAction::triggered, this, &FoundExports::exportSheet);
    QAction* print = addMenuItem(m_window, file, "actPrint", tr("&Print…"), QKeySequence::Print);
    connect(print, &QAction::triggered, this, &FoundExports::print);
    // Kept so foundListReset can switch them together; the call below gives the new items the
    // right state before the next reset comes.
    m_items << diagram << sheet << print;
    foundListReset();
}

void FoundExports::addCopyItem(QMenu* edit)
{
    QAction* copy = addMenuItem(m_window, edit, "actCopy", tr("&Copy"), QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &FoundExports::copyVoicings);
    m_items << copy;
    foundListReset();
}

// With no voicing found there is nothing to export, print or copy.
void FoundExports::foundListReset()
{
    for (QAction* item : std::as_const(m_items))
        item->setEnabled(m_model.rowCount() > 0);
}

std::vector<int> FoundExports::selectedFoundRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_list.selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows gives no promised order, so the rows are sorted into list order for sheets and
    // the clipboard.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A sheet holds the lines the user picked out; one line alone is just the
// current one, so the sheet then holds every voicing found.
std::vector<int> FoundExports::sheetRows() const
{
    std::vector<int> rows = selectedFoundRows();
    // Example: rows 3 and 7 selected give {3, 7}. With only row 3 selected, or none, and 5
    // voicings found, the sheet gets rows 0 to 4.
    if (rows.size() >= 2)
        return rows;
    rows.resize(static_cast<std::size_t>(m_model.rowCount()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i);
    return rows;
}

// Exports look like the board: capo, hand and dot labels as the menus say,
// on the guitar the list was found for.
VoicingView FoundExports::exportView() const
{
    return {m_session.foundInstrument(), m_session.lastSearch()->chord,
            m_remembered.choices().dotLabels, m_session.guitar().leftHanded};
}

ChordBoxInput FoundExports::chordBoxFor(int row) const
{
    return chordBoxOf(m_model.voicing(row), exportView(), foundTitle());
}

SheetInput FoundExports::sheetFor(const std::vector<int>& rows, Paper paper) const
{
    std::vector<Voicing> voicings;
    // Rows are copied in the order given, which sheetRows keeps sorted.
    voicings.reserve(rows.size());
    for (const int row : rows)
        voicings.push_back(m_model.voicing(row));
    // The search settings also come from the last search, so the sheet matches the voicings it
    // shows rather than what the menus say now.
    return sheetOf(voicings, exportView(), foundTitle(), m_session.lastSearch()->settings, paper);
}

// Where the last export went, unless that folder can no longer take a file
// (gone, read-only, or something a dialog hangs on).
QString FoundExports::dialogFolder() const
{
    const QString& last = m_remembered.choices().lastExportFolder;
    // Example: a remembered folder that has since been deleted gives the home folder; one that
    // passes is returned as an absolute path.
    return canCreateFileIn(last) ? QFileInfo(last).absoluteFilePath() : QDir::homePath();
}

// The file the user chose, with the filter's extension when they typed none.
SaveChoice FoundExports::askExportFile(SaveRequest request)
{
    // Any folder the caller set in the request is overwritten, so every export dialog opens in the
    // same place.
    request.folder = dialogFolder();
    SaveChoice choice = m_desktop->askSaveFile(&m_window, request);
    // An empty name, from a cancelled dialog, is returned unchanged; the callers then get no
    // format and write nothing.
    if (!choice.fileName.isEmpty())
        choice.fileName = withFilterExtension(choice.fileName, choice.filter);
    return choice;
}

// Only a file written whole makes its folder the one the next dialog opens in.
void FoundExports::saveExport(const QString& fileName, const std::function<std::string()>& bytes)
{
    QString error;
    try {
        // The bytes are produced inside the try, so a throw while drawing is reported just like a
        // failed write; an empty returned text means the file was saved.
        error = saveFileAtomically(fileName, bytes());
    } catch (const std::exception& failure) {
        error = tr("Cannot write \"%1\": %2").arg(fileName, QString::fromUtf8(failure.what()));
    }
    if (!error.isEmpty()) {
        m_notifier.showMessage(error);
        return;
    }
    // Stored as an absolute path so that the next dialog finds it whatever the working directory
    // is.
    m_remembered.set(&MenuPreferences::lastExportFolder, QFileInfo(fileName).absolutePath());
}

void FoundExports::exportDiagram()
{
    // The diagram shows the current line, not the selection; the row is -1 when the list has no
    // current item.
    const int row = m_list.currentIndex().row();
    if (row < 0)
        return;
    const QStringList boxFilters{tr("Chord box, SVG (*.svg)"), tr("Chord box, PNG (*.png)"),
                                 tr("Chord box, PDF (*.pdf)")};
    const QStringList boardFilters{tr("Fretboard, SVG (*.svg)"), tr("Fretboard, PNG (*.png)"),
                                   tr("Fretboard, PDF (*.pdf)")};
    // Built before the dialog so that its title can name the suggested file.
    const ChordBoxInput box = chordBoxFor(row);
    const SaveChoice choice =
        askExportFile({QStringLiteral("exportDiagramDialog"),
                       tr("Export diagram"),
                       {},
                       fileNameOf(QString::fromStdString(box.title)) + QStringLiteral(".svg"),
                       boxFilters + boardFilters});
    const std::optional<FileFormat> format = formatOfFile(choice.fileName.toStdString());
    if (!format)
        return;
    const Voicing& voicing = m_model.voicing(row);
    // The lambdas below capture these locals by reference, which works because saveExport calls
    // them before it returns.
    const QtPictures pictures;
    // The chosen filter, not the extension, picks board or box. For example, a name ending in .png
    // with the "Fretboard, PNG" filter draws the fretboard.
    if (boardFilters.contains(choice.filter))
        saveExport(choice.fileName, [&] {
            return boardFile(*format, &voicing, boardStyleOf(&voicing, exportView()), &pictures);
        });
    else
        saveExport(choice.fileName, [&] { return chordBoxFile(*format, box, &pictures); });
}

void FoundExports::exportSheet()
{
    if (m_model.rowCount() == 0)
        return;
    const SaveChoice choice =
        askExportFile({QStringLiteral("exportSheetDialog"),
                       tr("Export chord sheet"),
                       {},
                       fileNameOf(QString::fromStdString(foundTitle())) + QStringLiteral(".pdf"),
                       {tr("Chord sheet, PDF (*.pdf)"), tr("Chord sheet, SVG (*.svg)")}});
    const std::optional<FileFormat> format = formatOfFile(choice.fileName.toStdString());
    if (!format)
        return;
    // The paper comes from the system locale, the same source print uses for its default page
    // size.
    const SheetInput sheet = sheetFor(sheetRows(), paperForLocale(QLocale()));
    const QtPictures pictures;
    saveExport(choice.fileName, [&] { return sheetFile(*format, sheet, &pictures); });
}

void FoundExports::print()
{
    if (m_model.rowCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(paperForLocale(QLocale()) == Paper::Letter ? QPageSize(QPageSize::Letter)
                                                                   : QPageSize(QPageSize::A4));
    printer.setDocName(QString::fromStdString(foundTitle()));
    if (!m_desktop->askPrint(&m_window, printer))
        return;
    // Laid out for the page size left in the print dialog, which may differ from the locale
    // default set above.
    const SheetInput sheet =
        sheetFor(sheetRows(), paperForPrinter(printer.pageLayout().pageSize()));
    const QString error = printSheet(printer, sheet);
    if (!error.isEmpty())
        m_notifier.showMessage(error);
}

// The selected lines as text, and the current voicing's chord box as a
// picture a document can take.
void FoundExports::copyVoicings()
{
    // A current line is required because the picture is always the current voicing's chord box,
    // even when other lines are selected.
    const int current = m_list.currentIndex().row();
    if (current < 0)
        return;
    std::vector<int> rows = selectedFoundRows();
    if (rows.empty())
        rows.push_back(current);
    QString text;
    for (const int row : rows)
        text += m_model.index(row).data().toString().trimmed() + u'\n';
    const ChordBoxInput box = chordBoxFor(current);
    auto* mime = new QMimeData;
    mime->setText(text);
    const auto bytes = [](const std::string& s) {
        return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
    };
    // Both PNG and SVG are offered so that the pasting program can take whichever format it reads.
    mime->setData(QStringLiteral("image/png"), bytes(chordBoxPng(box)));
    mime->setData(QStringLiteral("image/svg+xml"), bytes(chordBoxSvg(box)));
    m_desktop->setClipboard(mime);
}

} // namespace tavrin
