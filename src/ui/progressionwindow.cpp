/*
 * Finds and shows the cheapest path of voicings through typed chord symbols or an opened song,
 * then lists, plays or exports it. The path appears as PathView boxes with step costs and a total,
 * and a box opens the ranked voicings of its chord. With m_song set, results come from the song's
 * text; otherwise find runs findProgression on the symbols. Each result records the settings and
 * ease weight it was found with, so checkSettings can compare them with the current ones and
 * either find again or mark the path stale. showPath rebuilds boxes, tab order, total and buttons,
 * and clears the message, so callers show theirs after it.
 */
#include "ui/progressionwindow.h"

#include "export/export.h"
#include "session/pathcost.h"
#include "session/progressions.h"
#include "session/tables.h"
#include "ui/desktop.h"
#include "ui/exportfiles.h"
#include "ui/notifier.h"
#include "ui/pathview.h"
#include "ui/screenroom.h"
#include "ui/soundoutput.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tavrin {

namespace {

// The fixed height of the scrolling strip of boxes.
constexpr int PathRowHeight = 190;
// The widest shape, "22 22 22 22 22 22", so that the totals line up.
constexpr int ShapeColumn = 17;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QString shapeOf(const Voicing& voicing)
{
    return QString::fromUtf8(VoicingText(voicing).view()).trimmed();
}

QPushButton* createButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // The accessible name drops the mnemonic and the ellipsis: "&Export…" gives "Export".
    button->setAccessibleName(QString(text).remove(u'&').remove(QStringLiteral("…")));
    return button;
}

bool isMidiFile(const QString& fileName)
{
    // The comparison ignores case, so "song.MID" counts.
    return fileName.endsWith(QStringLiteral(".mid"), Qt::CaseInsensitive);
}

} // namespace

ProgressionWindow::ProgressionWindow(const Tables& tables, ProgressionSources sources,
                                     SoundOutput& sound, Notifier& notifier, QWidget* parent)
    : QDialog(parent), m_tables(tables), m_sources(std::move(sources)), m_sound(sound),
      m_notifier(notifier), m_style(m_sources.style), m_easeWeight(m_sources.easeWeight)
{
    setObjectName(QStringLiteral("progressionDialog"));
    setWindowTitle(tr("Progression"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createSymbolRow());
    layout->addWidget(createStyleRow());
    m_songLabel = new QLabel(this);
    m_songLabel->setObjectName(QStringLiteral("songLabel"));
    m_songLabel->hide();
    layout->addWidget(m_songLabel);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("progressionMessageLabel"));
    m_message->setWordWrap(true);
    m_message->hide();
    // The offer to skip sits beside the chords it skips, not on a row of its
    // own that a long list would push off a small screen.
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(m_message, 1);
    layout->addLayout(messageRow);
    m_skipUnknown = new QPushButton(tr("Skip unknown chords"), this);
    m_skipUnknown->setObjectName(QStringLiteral("btnSkipUnknown"));
    m_skipUnknown->setAccessibleName(m_skipUnknown->text());
    m_skipUnknown->setToolTip(tr("Open the song without the chords listed above; their "
                                 "brackets stay in an exported song"));
    m_skipUnknown->hide();
    connect(m_skipUnknown, &QPushButton::clicked, this, &ProgressionWindow::skipUnknownChords);
    // Top alignment keeps the button level with the first line when the message wraps.
    messageRow->addWidget(m_skipUnknown, 0, Qt::AlignTop);
    m_path = new PathView(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrPath"));
    scroll->setAccessibleName(tr("Path"));
    scroll->setWidget(m_path);
    // A resizable widget lets the PathView follow the size its row sets.
    scroll->setWidgetResizable(true);
    // The boxes take the focus, one by one; the strip itself has none to show.
    scroll->setFocusPolicy(Qt::NoFocus);
    // A row of boxes and room for the scroll bar; the ranked list takes the rest.
    scroll->setFixedHeight(PathRowHeight);
    layout->addWidget(scroll);
    connect(m_path, &PathView::boxOpened, this, &ProgressionWindow::openChord);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("pathTotalLabel"));
    layout->addWidget(m_total);
    m_rankedTitle = new QLabel(tr("Click a chord to list its voicings."), this);
    m_rankedTitle->setObjectName(QStringLiteral("rankedLabel"));
    layout->addWidget(m_rankedTitle);
    m_ranked = new QListWidget(this);
    m_ranked->setObjectName(QStringLiteral("rankedList"));
    m_ranked->setAccessibleName(tr("Voicings, smoothest path first"));
    m_ranked->setToolTip(tr("Press Enter or double-click to pin a voicing"));
    m_ranked->setUniformItemSizes(true);
    m_ranked->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_rankedTitle->setBuddy(m_ranked);
    connect(m_ranked, &QListWidget::itemActivated, this, &ProgressionWindow::pinChosen);
    layout->addWidget(m_ranked, 1);
    layout->addWidget(createButtonRow());
    m_settingsCheck = new QTimer(this);
    m_settingsCheck->setSingleShot(true);
    // A zero-interval single shot gathers several settingsChanged calls in one event-loop turn
    // into one checkSettings after they return.
    m_settingsCheck->setInterval(0);
    connect(m_settingsCheck, &QTimer::timeout, this, &ProgressionWindow::checkSettings);
    // On a small screen the voicing list is what shrinks.
    resizeWithinScreen(*this, {760, 560});
    // The first showPath has no result yet: no boxes, and Play and Export are disabled.
    showPath();
}

QWidget* ProgressionWindow::createSymbolRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Chord &symbols:"), row);
    m_symbols = new QLineEdit(row);
    m_symbols->setObjectName(QStringLiteral("edtProgression"));
    m_symbols->setAccessibleName(tr("Chord symbols"));
    m_symbols->setToolTip(tr("Chord symbols separated by spaces, such as Dm7 G7 Cmaj7; "
                             "Dm7=x5756x pins a chord to a shape"));
    m_symbols->setPlaceholderText(QStringLiteral("Dm7 G7 Cmaj7"));
    label->setBuddy(m_symbols);
    connect(m_symbols, &QLineEdit::returnPressed, this, &ProgressionWindow::find);
    // textEdited fires for the user's typing only, not for setText, so showSong filling in the
    // symbols does not leave the song.
    connect(m_symbols, &QLineEdit::textEdited, this, &ProgressionWindow::leaveSong);
    m_findPath = createButton(row, "cmdFindPath", tr("&Find path"));
    m_findPath->setAutoDefault(false);
    connect(m_findPath, &QPushButton::clicked, this, &ProgressionWindow::find);
    layout->addWidget(label);
    layout->addWidget(m_symbols, 1);
    layout->addWidget(m_findPath);
    return row;
}

QWidget* ProgressionWindow::createStyleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* styleLabel = new QLabel(tr("St&yle:"), row);
    m_styleBox = new QComboBox(row);
    m_styleBox->setObjectName(QStringLiteral("cboPlayingStyle"));
    m_styleBox->setAccessibleName(tr("Style"));
    m_styleBox->setToolTip(tr("Strummed: easy full shapes a chord book shows; Voice leading: "
                              "the smoothest moves under the main window's options"));
    for (const PlayingStyleRow& style : PlayingStyles)
        m_styleBox->addItem(tr(std::string(style.name).c_str()));
    // The index is the enum's value, so PlayingStyles must list its rows in enum order;
    // chooseStyle maps the index back through the same table.
    m_styleBox->setCurrentIndex(static_cast<int>(m_style));
    styleLabel->setBuddy(m_styleBox);
    auto* weightLabel = new QLabel(tr("Ease &weight:"), row);
    m_weightBox = new QDoubleSpinBox(row);
    m_weightBox->setObjectName(QStringLiteral("spnEaseWeight"));
    m_weightBox->setAccessibleName(tr("Ease weight"));
    m_weightBox->setToolTip(tr("What each chord's ease adds to the cost, against one unit of "
                               "movement"));
    // The box shows whole units while m_easeWeight holds hundredths: 150 is shown as 1.50, and the
    // top is MaxEaseWeight / 100.
    m_weightBox->setRange(0.0, MaxEaseWeight / 100.0);
    m_weightBox->setDecimals(2);
    m_weightBox->setSingleStep(0.5);
    m_weightBox->setValue(m_easeWeight / 100.0);
    weightLabel->setBuddy(m_weightBox);
    // activated fires only on the user's choice, not on setCurrentIndex.
    connect(m_styleBox, &QComboBox::activated, this, &ProgressionWindow::chooseStyle);
    connect(m_weightBox, &QDoubleSpinBox::valueChanged, this, &ProgressionWindow::chooseEaseWeight);
    layout->addWidget(styleLabel);
    layout->addWidget(m_styleBox);
    layout->addWidget(weightLabel);
    layout->addWidget(m_weightBox);
    layout->addStretch(1);
    return row;
}

// A style brings its own weight.
void ProgressionWindow::chooseStyle(int index)
{
    m_style = PlayingStyles[static_cast<std::size_t>(index)].style;
    m_easeWeight = styleRow(m_style).easeWeight;
    // Blocked so that setting the box does not call chooseEaseWeight, which would remember and
    // check a second time.
    const QSignalBlocker quiet(m_weightBox);
    m_weightBox->setValue(m_easeWeight / 100.0);
    styleChanged();
}

void ProgressionWindow::chooseEaseWeight(double weight)
{
    // Rounded rather than truncated: 1.15 * 100 is slightly under 115 as a double, and lround
    // still gives 115.
    m_easeWeight = static_cast<int>(std::lround(weight * 100.0));
    styleChanged();
}

// Remembered, then the path found again or marked stale, as the settings do.
void ProgressionWindow::styleChanged()
{
    // rememberStyle is optional; without it the choice holds only for this window.
    if (m_sources.rememberStyle)
        m_sources.rememberStyle(m_style, m_easeWeight);
    // Called directly, not through the timer, since this is a single change.
    checkSettings();
}

QWidget* ProgressionWindow::createButtonRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_play = createButton(row, "cmdPlayPath", tr("&Play"));
    connect(m_play, &QPushButton::clicked, this, &ProgressionWindow::playOrStop);
    connect(&m_sound, &SoundOutput::availabilityChanged, this,
            &ProgressionWindow::updatePlayAvailability);
    // Only a stop clears m_playing here; play() sets it when playing starts.
    connect(&m_sound, &SoundOutput::playingChanged, this, [this](bool playing) {
        if (!playing)
            m_playing = false;
        updatePlayAvailability();
    });
    m_export = createButton(row, "cmdExportPath", tr("&Export…"));
    connect(m_export, &QPushButton::clicked, this, &ProgressionWindow::exportPath);
    m_close = createButton(row, "cmdCloseProgression", tr("&Close"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* button : {m_play, m_export, m_close}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    // The stretch after Play and Export pushes Close to the right edge.
    layout->insertStretch(2, 1);
    return row;
}

void ProgressionWindow::find()
{
    // With a song open, its voicings are chosen again from its text instead of from the symbols.
    if (m_song) {
        chooseSongAgain();
        return;
    }
    // The settings and weight are kept so checkSettings can tell later whether they changed.
    m_foundWith = currentBase();
    m_foundWeight = m_easeWeight;
    m_found = findProgression(m_symbols->text().toStdString(), m_foundWith, m_tables, m_easeWeight);
    m_stale = false;
    showPath();
    // With a result, an open chord is opened again so its ranked list matches the new path;
    // showPath has already dropped an index past the end.
    if (!m_found.found())
        showMessage(fromStd(m_found.progression.message), true);
    else if (m_openChord)
        openChord(*m_openChord);
}

bool ProgressionWindow::openSong(const QString& fileName)
{
    // The name is encoded as the platform's file system expects before it becomes a
    // std::filesystem path.
    const std::filesystem::path path = QFile::encodeName(fileName).toStdString();
    OpenedSong opened = tavrin::openSong(path, shownFileName(path.filename().string()),
                                         styledBase(), m_tables, m_easeWeight, noteNames());
    if (!opened.opened()) {
        // The path on show is not the song asked for: it goes stale beside the error.
        QString text = fromStd(opened.error);
        // A stale note is added only when a path is actually on show.
        if (m_found.found() && !m_found.progression.chords.empty()) {
            m_stale = true;
            text += u'\n' + tr("The path shown is the one before: press Find path to update.");
        }
        showMessage(text, true);
        // Set after showMessage, which hides the button; it shows only when there were unknown
        // chords to skip.
        m_skipUnknown->setVisible(!opened.found.unknownChords.empty());
        // Kept so skipUnknownChords can read the same text again with skipping.
        m_refusedSong = std::move(opened);
        return false;
    }
    m_song = std::move(opened);
    showSong();
    emit songChanged();
    return true;
}

NoteNames ProgressionWindow::noteNames() const
{
    // Without a noteNames source, note names are read automatically.
    return m_sources.noteNames ? m_sources.noteNames() : NoteNames::Automatic;
}

const OpenedSong* ProgressionWindow::song() const
{
    // A song that failed when chosen again stays in m_song but is not returned here.
    return m_song && m_song->opened() ? &*m_song : nullptr;
}

// A song plays on its own capo, whatever the main window's guitar has.
SearchSettings ProgressionWindow::styledBase() const
{
    return styledSettings(progressionBase(m_sources.settings()), {m_style}).settings;
}

SearchSettings ProgressionWindow::currentBase() const
{
    SearchSettings base = styledBase();
    // With a song, the instrument is the one songInstrument derives for that song from the styled
    // settings.
    if (m_song)
        base.instrument = songInstrument(m_song->found.song, base.instrument);
    return base;
}

void ProgressionWindow::showSong()
{
    m_foundWith = currentBase();
    // The weight is the one the song was found with, taken from its result.
    m_foundWeight = m_song->found.easeWeight;
    m_found = songAsPath(m_song->found, m_foundWith.instrument);
    m_stale = false;
    // setText does not emit textEdited, so showing the song's symbols keeps the song open.
    m_symbols->setText(fromStd(symbolsText(m_found.progression)));
    showPath();
    // What tavrin-find warns of on standard error, such as a define that
    // sounds nothing, is said here.
    QStringList warnings;
    for (const std::string& warning : m_song->found.song.warnings)
        warnings << tr("Warning: %1").arg(fromStd(warning));
    // With no warnings the text is empty and the message is hidden.
    showMessage(warnings.join(u'\n'), false);
}

// The settings changed under an open song: its voicings are chosen again,
// from the text it was read from.
void ProgressionWindow::chooseSongAgain()
{
    // m_song->unknown is passed again, so a song opened with its unknown chords skipped keeps
    // skipping them.
    OpenedSong again = chooseSong(m_song->text, m_song->fileName, styledBase(), m_tables,
                                  m_easeWeight, noteNames(), m_song->unknown);
    m_song = std::move(again);
    if (m_song->opened()) {
        showSong();
    } else {
        // The result is emptied so showPath shows no boxes, and the error is shown after it.
        m_found = {};
        m_found.progression.problem = Progression::Problem::NoVoicing;
        m_stale = false;
        showPath();
        showMessage(fromStd(m_song->error), true);
    }
    emit songChanged();
}

void ProgressionWindow::skipUnknownChords()
{
    if (!m_refusedSong)
        return;
    // The refused text is moved out, and the refused song is reset whether or not this attempt
    // succeeds.
    OpenedSong opened =
        chooseSong(std::move(m_refusedSong->text), m_refusedSong->fileName, styledBase(), m_tables,
                   m_easeWeight, noteNames(), UnknownChords::Skip);
    m_refusedSong.reset();
    if (!opened.opened()) {
        showMessage(fromStd(opened.error), true);
        return;
    }
    m_song = std::move(opened);
    showSong();
    emit songChanged();
}

// Symbols typed over a song's are a progression again.
void ProgressionWindow::leaveSong()
{
    if (!m_song)
        return;
    // m_found is kept, so the song's path stays on show until Find path. showPath hides the song
    // label and enables the list again.
    m_song.reset();
    showPath();
    emit songChanged();
}

// Several controls move at once when a chord is chosen: checked once after.
void ProgressionWindow::settingsChanged() { m_settingsCheck->start(); }

// Key, chord, tones, melody and bass are the symbols' own and change nothing.
void ProgressionWindow::checkSettings()
{
    // Nothing found yet (a new window) has nothing to go stale.
    if (!m_found.found() || m_found.path.steps.empty() || m_stale ||
        (currentBase() == m_foundWith && m_easeWeight == m_foundWeight))
        return;
    // With live results on, a change finds the path at once.
    if (m_sources.liveResults()) {
        find();
        return;
    }
    // Stale stops further checks from repeating the message until find clears it.
    m_stale = true;
    showMessage(tr("The settings have changed: press Find path to update."), false);
}

void ProgressionWindow::showMessage(const QString& text, bool error)
{
    m_message->setText(text);
    // Errors are red; an empty style sheet restores the default colour.
    m_message->setStyleSheet(error ? QStringLiteral("color: #c00000;") : QString());
    m_message->setAccessibleName(text);
    m_message->setVisible(!text.isEmpty());
    // Every message hides the skip button; openSong shows it again afterwards when it applies.
    m_skipUnknown->hide();
}

void ProgressionWindow::showPath()
{
    // The message is cleared first, so any caller's message must be shown after showPath.
    showMessage({}, false);
    std::vector<ChordBoxInput> boxes;
    const bool found = m_found.found() && !m_found.progression.chords.empty();
    if (found) {
        const PathBoxStyle style = m_sources.boxStyle();
        for (std::size_t k = 0; k < m_found.progression.chords.size(); ++k)
            boxes.push_back(pathBox(m_found, k, m_tables.chords, style));
    }
    // The steps are the costs: steps[k] is the cost from chord k - 1 to chord k.
    m_path->setPath(boxes, m_found.path.steps);
    // The boxes are new widgets, so the Tab order is set again each time.
    setTabOrderAfterBoxes();
    m_total->setText(found ? fromStd(costLine(progressionCost(m_found, m_foundWith.instrument)))
                           : QString());
    m_total->setAccessibleName(m_total->text());
    // An open chord survives only while its index still exists: chord 3 is closed when the path
    // shrinks to 3 boxes.
    if (!found || !m_openChord || *m_openChord >= static_cast<int>(boxes.size())) {
        m_openChord.reset();
        m_ranked->clear();
        m_rankedTitle->setText(tr("Click a chord to list its voicings."));
    }
    // Export needs a path with at least one chord.
    m_export->setEnabled(found);
    updatePlayAvailability();
    showSongNote();
}

// The window's alternatives rank a path; a song keeps one voicing per name
// over the whole song, so its chords have none to offer here.
void ProgressionWindow::showSongNote()
{
    m_songLabel->setVisible(m_song.has_value());
    // Songs have no alternatives, so the list is disabled and emptied.
    m_ranked->setEnabled(!m_song);
    if (!m_song)
        return;
    const Song& song = m_song->found.song;
    const QString name = fromStd(song.title.empty() ? m_song->fileName : song.title);
    // For example, 0 gives "no capo" and 2 gives "capo 2".
    const QString capo = song.capo == 0 ? tr("no capo") : tr("capo %1").arg(song.capo);
    const QString names = m_song->found.germanNamesRead
                              ? tr(" — reading H as B and B as Bb (German note names)")
                              : QString();
    m_songLabel->setText(tr("Song: %1 — %2").arg(name, capo) + names);
    m_songLabel->setAccessibleName(m_songLabel->text());
    m_ranked->clear();
    m_rankedTitle->setText(tr("A song plays one voicing per chord name, chosen for the whole "
                              "song. Edit the symbols to find them as a progression."));
}

// As the main window's Play: nothing to play on says why in the tooltip.
// While the path plays, the button stops it.
void ProgressionWindow::updatePlayAvailability()
{
    const bool path = m_found.found() && !m_found.progression.chords.empty();
    m_play->setText(m_playing ? tr("S&top") : tr("&Play"));
    m_play->setAccessibleName(m_playing ? tr("Stop") : tr("Play"));
    // While playing, the button stays enabled so it can always stop, even if sound is no longer
    // available.
    m_play->setEnabled(m_playing || (path && m_sound.available()));
    // The tooltip says Stop while playing, Play when sound is available, and otherwise the reason
    // sound is unavailable.
    m_play->setToolTip(m_playing             ? tr("Stop the path playing (Esc)")
                       : m_sound.available() ? tr("Play the path")
                                             : m_sound.unavailableReason());
}

void ProgressionWindow::playOrStop()
{
    if (m_playing)
        stopPlaying();
    else
        play();
}

void ProgressionWindow::stopPlaying()
{
    // Only sound this window started is stopped; otherwise m_sound is left alone.
    if (m_playing)
        m_sound.stop();
}

// Esc stops the path playing before it closes the window.
void ProgressionWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc while playing is taken here; otherwise QDialog handles Esc and the window
    // closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_playing) {
        stopPlaying();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgressionWindow::hideEvent(QHideEvent* event)
{
    // Hiding or closing the window stops its path from playing.
    stopPlaying();
    QDialog::hideEvent(event);
}

// Boxes made after the buttons would come last in the Tab order: symbols,
// Find path, the boxes, the list, Play, Export, Close.
void ProgressionWindow::setTabOrderAfterBoxes()
{
    QList<QWidget*> order{m_symbols, m_findPath};
    for (PathBox* box : m_path->boxes())
        order << box;
    order << m_ranked << m_play << m_export << m_close;
    // Each widget is chained to the one before it, which gives the whole order from the symbols to
    // Close.
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void ProgressionWindow::openChord(int chord)
{
    // Songs have no ranked list, so their boxes open nothing.
    if (m_song)
        return;
    m_openChord = chord;
    const auto index = static_cast<std::size_t>(chord);
    // chord comes from a box built from these same chords, so it is in range.
    const ProgressionChord& c = m_found.progression.chords[index];
    // Only the opened box is checked, so the one opened before is unchecked.
    for (std::size_t k = 0; k < m_path->boxes().size(); ++k)
        m_path->boxes()[k]->setChecked(k == index);
    QString symbol = fromStd(c.symbol);
    // A symbol that comes more than once says which of them.
    const auto& chords = m_found.progression.chords;
    // In "C F C G" the first C is titled "C (chord 1)", counted from 1.
    if (std::count_if(chords.begin(), chords.end(),
                      [&](const ProgressionChord& other) { return other.symbol == c.symbol; }) > 1)
        symbol = tr("%1 (chord %2)").arg(symbol).arg(chord + 1);
    m_rankedTitle->setText(tr("&Voicings of %1, smoothest path first:").arg(symbol));
    m_ranked->setAccessibleName(tr("Voicings of %1, smoothest path first").arg(symbol));
    m_ranked->clear();
    const Voicing& chosen = m_found.voicing(index);
    // ranked.index points into this chord's voicings, not into the list's rows.
    for (const RankedVoicing& ranked : rankedVoicings(m_found, index, m_foundWith.instrument)) {
        const Voicing& voicing = c.voicings[ranked.index];
        // A negative field width pads the shape on the right to 17 characters, so every cost
        // starts in the same column of the fixed font.
        auto* item = new QListWidgetItem(tr("%1  cost %2")
                                             .arg(shapeOf(voicing), -ShapeColumn)
                                             .arg(fromStd(decimalText(ranked.cost, 5))),
                                         m_ranked);
        // The voicing's index is stored on the item, so pinChosen does not depend on the ranked
        // order.
        item->setData(Qt::UserRole, static_cast<qulonglong>(ranked.index));
        // The voicing the path uses becomes the current item.
        if (voicing == chosen)
            m_ranked->setCurrentItem(item);
    }
    // Focus moves to the list, so the arrows and Enter choose a voicing at once.
    m_ranked->setFocus();
}

// The pin goes into the symbols, where it can be seen, edited and copied
// into tavrin-find.
void ProgressionWindow::pinChosen(QListWidgetItem* item)
{
    if (!m_openChord)
        return;
    const auto chord = static_cast<std::size_t>(*m_openChord);
    const std::size_t index = item->data(Qt::UserRole).toULongLong();
    const Voicing& voicing = m_found.progression.chords[chord].voicings[index];
    // pinnedText writes the shape into that chord's symbol in the text, and find then searches
    // again with that chord pinned.
    m_symbols->setText(fromStd(pinnedText(m_symbols->text().toStdString(), chord, voicing)));
    find();
}

void ProgressionWindow::play()
{
    if (!m_found.found() || !m_sound.available())
        return;
    // The strum comes from the sources, the same setting the export's MIDI uses.
    const SequenceOptions options = sequenceOptionsOf({m_sources.strum()});
    m_sound.play(renderSequence(m_found.voicings(), m_foundWith.instrument, options),
                 options.render.sampleRate);
    // Read back from the output, so a play that did not start leaves m_playing false.
    m_playing = m_sound.isPlaying();
    updatePlayAvailability();
}

void ProgressionWindow::exportPath()
{
    if (!m_found.found())
        return;
    SaveChoice choice = m_sources.desktop().askSaveFile(
        this, {QStringLiteral("exportPathDialog"),
               tr("Export progression"),
               m_sources.exportFolder(),
               QStringLiteral("progression.pdf"),
               {tr("Chord sheet, PDF (*.pdf)"), tr("Chord sheet, SVG (*.svg)"),
                tr("MIDI file (*.mid)")}});
    // An empty name means the dialog was cancelled.
    if (choice.fileName.isEmpty())
        return;
    // A .mid name is kept as it is; any other name gets the chosen filter's extension.
    if (!isMidiFile(choice.fileName))
        choice.fileName = withFilterExtension(choice.fileName, choice.filter);
    const std::optional<FileFormat> format = formatOfFile(choice.fileName.toStdString());
    // Anything that is not .mid and not PDF or SVG is refused with a message instead of being
    // written.
    if (!isMidiFile(choice.fileName) && format != FileFormat::Pdf && format != FileFormat::Svg) {
        m_notifier.showMessage(tr("Cannot write \"%1\": a progression is saved as PDF, SVG or "
                                  "MIDI (.mid)")
                                   .arg(choice.fileName));
        return;
    }
    // The lambda captures choice by reference, so saveExport must run it before exportPath
    // returns.
    m_sources.saveExport(choice.fileName, [this, &choice, format] {
        if (isMidiFile(choice.fileName)) {
            return midiBytes(m_found.voicings(), m_foundWith.instrument,
                             midiOptionsOf({m_sources.strum()}));
        }
        const QtPictures pictures;
        // The paper size follows the system locale.
        return sheetFile(*format,
                         pathSheet(m_found, m_foundWith, m_tables.chords, m_sources.boxStyle(),
                                   paperForLocale(QLocale())),
                         &pictures);
    });
}

} // namespace tavrin
