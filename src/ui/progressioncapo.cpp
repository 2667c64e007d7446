// The progression window's Edit > Transpose Up and Down and Tools > Suggest
// capo…, each one request to the core.

#include "ui/progressionwindow.h"

#include "session/songs.h"
#include "ui/menubuilding.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The capos best first, one a line as tavrin-find prints them; OK applies
// the one selected.
QDialog* createCapoDialog(const std::vector<CapoTried>& capos, QWidget* parent)
{
    // Deleted on close, so callers connect to it and then open it, without keeping it.
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("capoDialog"));
    dialog->setWindowTitle(QObject::tr("Suggest capo"));
    dialog->setAccessibleName(dialog->windowTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* label =
        new QLabel(QObject::tr("The same sound at each &capo, least cost first:"), dialog);
    auto* list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("capoList"));
    list->setAccessibleName(QObject::tr("Capos, least cost first"));
    list->setToolTip(QObject::tr("Press Enter or double-click to play at that capo"));
    label->setBuddy(list);
    for (const CapoTried& tried : capos) {
        auto* item = new QListWidgetItem(fromStd(capoLine(tried)), list);
        // A capo with nothing found stays listed but disabled, so it cannot be activated.
        if (!tried.found())
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    // The first line, the least cost, is current. applyCapo still checks found() because that line
    // may be a disabled one.
    list->setCurrentRow(0);
    // Every line whole, as tavrin-find prints it.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("capoButtons"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QObject::tr("Play at this capo"));
    buttons->button(QDialogButtonBox::Ok)->setText(QObject::tr("&Play at this capo"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QObject::tr("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Enter or a double-click on a line accepts, the same as the Play button.
    QObject::connect(list, &QListWidget::itemActivated, dialog, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    return dialog;
}

} // namespace

void ProgressionWindow::createMenuBar()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("progressionMenuBar"));
    bar->setAccessibleName(tr("Progression menu bar"));
    QMenu* edit = addNamedMenu(*bar, "menuProgressionEdit", tr("&Edit"));
    // Ctrl+Up and Ctrl+Down shift the chords by one semitone up or down.
    connect(addMenuItem(*this, edit, "actProgressionTransposeUp", tr("Transpose &Up"),
                        QKeySequence(tr("Ctrl+Up"))),
            &QAction::triggered, this, [this] { transpose(1); });
    connect(addMenuItem(*this, edit, "actProgressionTransposeDown", tr("Transpose &Down"),
                        QKeySequence(tr("Ctrl+Down"))),
            &QAction::triggered, this, [this] { transpose(-1); });
    QMenu* tools = addNamedMenu(*bar, "menuProgressionTools", tr("&Tools"));
    connect(addMenuItem(*this, tools, "actProgressionSuggestCapo", tr("Suggest &capo…")),
            &QAction::triggered, this, &ProgressionWindow::suggestCapo);
    // The bar goes into the dialog's layout, above its other rows.
    layout()->setMenuBar(bar);
    // The button a narrow window shows for the menus that do not fit.
    for (QToolButton* more : bar->findChildren<QToolButton*>())
        more->setAccessibleName(tr("More menus"));
}

bool ProgressionWindow::hasChords() const
{
    // A song counts if it was read; otherwise the symbols must hold more than spaces.
    return m_song ? m_song->read : !m_symbols->text().trimmed().isEmpty();
}

void ProgressionWindow::transpose(int semitones)
{
    if (!hasChords())
        return;
    // Without a song, only the typed symbols are transposed, and the path is found again from the
    // new text.
    if (!m_song) {
        const MovedText moved = transposedProgression(m_symbols->text().toStdString(), semitones,
                                                      noteNames(), currentBase().instrument);
        m_symbols->setText(fromStd(moved.text));
        // find comes before the warnings because showPath inside it clears the message;
        // showWarnings then adds its lines below whatever find showed.
        find();
        showWarnings(moved.warnings);
        return;
    }
    // A shift by semitones with the capo as written; the song's stored text is replaced by the
    // answer's, then its voicings are chosen again.
    SongRequest request{m_song->fileName, styledBase(), m_easeWeight,      noteNames(),
                        m_song->unknown,  semitones,    CapoAsk::AsWritten};
    SongAnswer answer = answerSong(m_song->text, request, m_tables);
    // On failure the error is shown and the song's text is left unchanged.
    if (!answer.song.read) {
        showMessage(fromStd(answer.song.error), true);
        return;
    }
    m_song->text = std::move(answer.song.text);
    chooseSongAgain();
    showWarnings(answer.warnings);
}

void ProgressionWindow::suggestCapo()
{
    if (!hasChords())
        return;
    std::vector<CapoTried> capos;
    if (m_song) {
        // A shift of 0 with CapoAsk::Suggest asks only for the list of capos.
        SongRequest request{m_song->fileName, styledBase(),    m_easeWeight,
                            noteNames(),      m_song->unknown, 0,
                            CapoAsk::Suggest};
        SongAnswer answer = answerSong(m_song->text, request, m_tables);
        capos = std::move(answer.capos);
        // No capos at all means the song could not be answered, so its error is shown in place of
        // a dialog.
        if (capos.empty())
            showMessage(fromStd(answer.song.error), true);
    } else {
        const ProgressionAnswer answer =
            answerProgression(m_symbols->text().toStdString(), currentBase(), m_tables,
                              m_easeWeight, noteNames(), 0, CapoAsk::Suggest);
        capos = answer.capos;
        if (capos.empty())
            showMessage(fromStd(answer.found.progression.message), true);
    }
    if (capos.empty())
        return;
    QDialog* dialog = createCapoDialog(capos, this);
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("capoList"));
    // capos is copied into the lambda, so it outlives this call; the list's current row is read
    // when the dialog is accepted.
    connect(dialog, &QDialog::accepted, this,
            [this, capos, list] { applyCapo(capos, list->currentRow()); });
    // open() shows the dialog window-modal and returns at once; the choice arrives through
    // accepted.
    dialog->open();
}

void ProgressionWindow::applyCapo(const std::vector<CapoTried>& capos, int row)
{
    // A row of -1 when nothing is current, a row past the end, or a capo with nothing found is
    // ignored.
    if (row < 0 || row >= static_cast<int>(capos.size()) ||
        !capos[static_cast<std::size_t>(row)].found())
        return;
    const int capo = capos[static_cast<std::size_t>(row)].capo;
    if (!m_song) {
        // Without a song, the capo goes to m_sources.chooseCapo if one is set; nothing here finds
        // the path again.
        if (m_sources.chooseCapo)
            m_sources.chooseCapo(capo);
        return;
    }
    MovedText moved =
        songAtCapo(m_song->text, m_song->fileName, styledBase().instrument, capo, noteNames());
    m_song->text = std::move(moved.text);
    chooseSongAgain();
    showWarnings(moved.warnings);
}

void ProgressionWindow::showWarnings(const std::vector<std::string>& warnings)
{
    if (warnings.empty())
        return;
    QStringList lines;
    for (const std::string& warning : warnings)
        lines << tr("Warning: %1").arg(fromStd(warning));
    // Any message already shown stays first, so an error then reads "error\nWarning: …". The whole
    // text is shown as a non-error, which drops the red colour.
    if (!m_message->text().isEmpty())
        lines.prepend(m_message->text());
    showMessage(lines.join(u'\n'), false);
}

} // namespace tavrin
