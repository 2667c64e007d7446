#include "ui/mainwindow.h"

#include "session/searching.h"
#include "tavrin/version.h"
#include "ui/accessiblenames.h"
#include "ui/chordlistmodel.h"
#include "ui/controltable.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"
#include "ui/fretboardview.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tavrin {

namespace {

// The last melody and bass button stands for "any tone".
constexpr int AnyButton = 12;

QString indexedName(const char* base, std::size_t index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
}

// The texts the program shares with tavrin-find are string literals, so their
// data() is terminated and can go through tr() like any other caption.
QString trText(std::string_view text) { return MainWindow::tr(text.data()); }

} // namespace

MainWindow::MainWindow(Tables tables, WindowServices services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_tables(std::move(tables)), m_services(services), m_remembered(services.preferences),
      m_session(m_tables, rememberedGuitar(m_menuPreferences))
{
    // A tuning no longer there is remembered as the one that replaced it.
    rememberGuitar();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(tr("Tavrin  v%1").arg(QString::fromLatin1(TavrinVersion)));
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/tavrin-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_fretboard = new FretboardView(m_client);
    m_fretboard->setObjectName(QStringLiteral("fretboard"));
    m_fretboard->setFocusPolicy(Qt::NoFocus);
    createLists();
    createToneColumns();
    createOptionFrames();
    createMelodyStringFrame();
    createIntervalFrame();
    m_placements = resolveControls(*m_client, windowControls());
    nameForScreenReaders(*m_client);
    createMenus();
    fitLayout();

    m_keyList->setCurrentRow(0);
    if (m_chordModel->rowCount() > 0)
        m_chordList->setCurrentIndex(m_chordModel->index(0));
    watchSettings();
    centreOnScreen();
    m_board = boardPictureGeometry(shapeBoardStyle());
    applyScale(m_fretboard->surface(), m_board);
}

QLabel* MainWindow::createLabel(const char* name, const QString& text)
{
    auto* label = new QLabel(text, m_client);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QGroupBox* MainWindow::createFrame(const char* name, const QString& title)
{
    auto* frame = new QGroupBox(title, m_client);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

QRadioButton* MainWindow::createOption(QWidget* frame, const QString& name, const QString& text)
{
    auto* button = new QRadioButton(text, frame);
    button->setObjectName(name);
    return button;
}

void MainWindow::createLists()
{
    createLabel("keyLabel", tr("Root"));
    m_keyList = new QListWidget(m_client);
    m_keyList->setObjectName(QStringLiteral("keyList"));
    // On a small screen a key's name is shortened rather than scrolled.
    m_keyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const std::string_view key : KeyNames) {
        m_keyList->addItem(trText(key));
        m_keyList->item(m_keyList->count() - 1)->setToolTip(trText(key));
    }

    createLabel("chordLabel", tr("Chord"));
    m_chordModel = new ChordListModel(m_tables.chords.names, this);
    m_chordList = new QListView(m_client);
    m_chordList->setObjectName(QStringLiteral("chordList"));
    m_chordList->setUniformItemSizes(true);
    m_chordList->setWordWrap(false);
    m_chordList->setModel(m_chordModel);
    connect(m_chordList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { chordSelected(current.row()); });

    m_found = createLabel("foundLabel", tr("Voicings found"));
    m_foundModel = new FoundListModel(this);
    m_foundList = new FoundListView(m_client);
    m_foundList->setObjectName(QStringLiteral("foundList"));
    m_foundList->setModel(m_foundModel);
    connect(m_foundList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { foundSelected(current.row()); });

    m_find = new QPushButton(tr("Find!"), m_client);
    m_find->setObjectName(QStringLiteral("findButton"));
    // Enter presses Find when it has the focus. The window is no dialog, so
    // nothing passes Enter on to it from other controls.
    m_find->setAutoDefault(true);
    connect(m_find, &QPushButton::clicked, this, &MainWindow::find);
}

void MainWindow::createToneColumns()
{
    createLabel("toneLabel", tr("Tones"));
    QGroupBox* tones = createFrame("toneFrame", {});
    createLabel("essentialLabel", trText(ruleRow(Rule::EssentialTones).caption));
    QGroupBox* essential = createFrame("essentialFrame", {});
    for (std::size_t i = 0; i < m_tones.size(); ++i) {
        m_tones[i] = new QCheckBox(trText(ToneCaptions[i]), tones);
        m_tones[i]->setObjectName(indexedName("tone", i));
        m_essential[i] = new QCheckBox(essential);
        m_essential[i]->setObjectName(indexedName("essential", i));
        m_essential[i]->setEnabled(false);
        // Program-side changes, from a chord selection, run the same rules
        // as a click.
        connect(m_tones[i], &QCheckBox::toggled, this,
                [this, i] { toneBoxClicked(static_cast<int>(i)); });
    }
    createLabel("melodyNoteLabel", trText(ruleRow(Rule::MelodyTone).caption));
    createNoteColumn("melodyNoteFrame", "melodyNote", m_melody, m_melodyGroup);
    createLabel("bassLabel", trText(ruleRow(Rule::BassTone).caption));
    createNoteColumn("bassFrame", "bass", m_bass, m_bassGroup);
}

void MainWindow::createNoteColumn(const char* frameName, const char* buttonName,
                                  std::array<QRadioButton*, 13>& buttons, QButtonGroup*& group)
{
    QGroupBox* frame = createFrame(frameName, {});
    group = new QButtonGroup(frame);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = createOption(frame, indexedName(buttonName, i), {});
        group->addButton(buttons[i], static_cast<int>(i));
        const bool any = i == AnyButton;
        buttons[i]->setEnabled(any);
        buttons[i]->setChecked(any);
    }
}

void MainWindow::createOptionFrames()
{
    QGroupBox* frets = createFrame("spanFrame", tr("No. of Frets"));
    m_max4 = createOption(frets, QStringLiteral("normalSpan"), tr("Normal (max 4)"));
    m_wideSpan = createOption(frets, QStringLiteral("wideSpan"), tr("Wide (max 5)"));
    m_max4->setChecked(true);

    const RuleRow& doublingRule = ruleRow(Rule::Doubling);
    QGroupBox* doubling = createFrame("doublingFrame", trText(doublingRule.caption));
    m_doublingOn =
        createOption(doubling, QStringLiteral("doublingOn"), trText(doublingRule.offCaption));
    m_doublingOff =
        createOption(doubling, QStringLiteral("doublingOff"), trText(doublingRule.onCaption));
    m_doublingOff->setChecked(true);

    const RuleRow& mutingRule = ruleRow(Rule::MutingPattern);
    QGroupBox* muting = createFrame("mutingFrame", trText(mutingRule.caption));
    m_standardMuting =
        createOption(muting, QStringLiteral("standardMuting"), trText(mutingRule.onCaption));
    m_anyMuting = createOption(muting, QStringLiteral("anyMuting"), trText(mutingRule.offCaption));
    m_standardMuting->setChecked(true);
    connect(m_standardMuting, &QRadioButton::clicked, this,
            [this] { m_standardMutingChosen = true; });
    connect(m_anyMuting, &QRadioButton::clicked, this, [this] { m_standardMutingChosen = false; });
}

void MainWindow::createMelodyStringFrame()
{
    QGroupBox* frame =
        createFrame("melodyStringFrame", trText(ruleRow(Rule::MelodyString).caption));
    m_stringGroup = new QButtonGroup(frame);
    // The button index is the string number. The strings' captions follow the
    // tuning: the Guitar menu sets them.
    for (int string = AnyString; string <= MelodyStringCount; ++string) {
        const QString caption =
            string == AnyString
                ? QString::fromStdString(melodyStringCaption(m_session.instrument(), string))
                : QString();
        QRadioButton* button = createOption(
            frame, indexedName("melodyString", static_cast<std::size_t>(string)), caption);
        m_stringGroup->addButton(button, string);
    }
    m_stringGroup->button(AnyString)->setChecked(true);
}

void MainWindow::createIntervalFrame()
{
    QGroupBox* frame = createFrame("intervalFilterFrame", tr("Interval Filters"));
    for (const RuleRow& row : ruleTable()) {
        if (row.control != RuleControl::IntervalFilter)
            continue;
        const QString caption = trText(row.caption);
        auto* box = new QCheckBox(caption, frame);
        box->setObjectName(indexedName("intervalFilter", m_intervalFilters.size()));
        box->setChecked(true);
        // These captions take two lines: they are wrapped to the box's width
        // once the layout's size is known.
        m_wrappedCaptions.emplace_back(box, caption);
        m_intervalFilters.emplace_back(&row, box);
    }
}

// Any change of what a search reads makes the results on screen stale.
void MainWindow::watchSettings()
{
    m_liveSearch = new QTimer(this);
    m_liveSearch->setSingleShot(true);
    m_liveSearch->setInterval(0);
    connect(m_liveSearch, &QTimer::timeout, this, [this] { search(SearchStart::Live); });
    onSettingsChange(this, [this] { settingsChanged(); });
}

// Every control a search reads: the key, the chord, and each box and option.
void MainWindow::onSettingsChange(QObject* context, const std::function<void()>& changed)
{
    connect(m_keyList, &QListWidget::currentRowChanged, context, changed);
    connect(m_chordList->selectionModel(), &QItemSelectionModel::currentRowChanged, context,
            changed);
    for (QAbstractButton* button : m_client->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, context, changed);
}

// The empty board is drawn once, when the window first comes up; leaving the
// window and coming back keeps whatever voicing it shows. This does not wait
// for the window to be activated, which a desktop without a window manager
// never does.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_boardDrawn)
        return;
    m_boardDrawn = true;
    nameMenuBarExtension();
    redrawBoard();
    if (m_menuPreferences.liveResults)
        m_liveSearch->start();
}

Choices MainWindow::choices() const
{
    Choices choices;
    SearchSettings& settings = choices.settings;
    settings.key = m_keyList->currentRow();
    for (std::size_t i = 0; i < m_tones.size(); ++i) {
        settings.toneSelected[i] = m_tones[i]->isChecked();
        settings.toneEssential[i] = m_essential[i]->isChecked();
    }
    const auto tone = [](const QButtonGroup* group) {
        const int id = group->checkedId();
        return id == AnyButton ? AnyTone : id;
    };
    settings.melodyTone = tone(m_melodyGroup);
    settings.bassTone = tone(m_bassGroup);
    settings.melodyString = m_stringGroup->checkedId();
    settings.windowSpan = m_max4->isChecked() ? NormalSpan : WideSpan;
    settings.doublingOff = m_doublingOff->isChecked();
    // Greyed, the buttons show what the guitar allows; the choice is the
    // player's, and the core applies the guitar.
    settings.standardMuting =
        m_standardMuting->isEnabled() ? m_standardMuting->isChecked() : m_standardMutingChosen;
    for (const auto& [rule, box] : m_intervalFilters)
        settings.*rule->switchedOn = box->isChecked();
    settings.openAnywhere = m_menuPreferences.openAnywhere;
    choices.chord = chosenChord();
    return choices;
}

void MainWindow::showChoices(const Choices& choices)
{
    const SearchSettings& settings = choices.settings;
    m_showingChoices = true;
    m_keyList->setCurrentRow(settings.key);
    if (choices.chord)
        m_chordList->setCurrentIndex(m_chordModel->index(static_cast<int>(*choices.chord)));
    else
        m_chordList->selectionModel()->clear();
    for (std::size_t i = 0; i < m_tones.size(); ++i) {
        const bool on = settings.toneSelected[i];
        m_tones[i]->setChecked(on);
        m_essential[i]->setChecked(settings.toneEssential[i]);
        m_essential[i]->setEnabled(on);
        m_melody[i]->setEnabled(on);
        m_bass[i]->setEnabled(on);
    }
    const auto button = [](const std::array<QRadioButton*, 13>& buttons, int tone) {
        return buttons[tone == AnyTone ? AnyButton : static_cast<std::size_t>(tone)];
    };
    button(m_melody, settings.melodyTone)->setChecked(true);
    button(m_bass, settings.bassTone)->setChecked(true);
    m_stringGroup->button(settings.melodyString)->setChecked(true);
    (settings.windowSpan == NormalSpan ? m_max4 : m_wideSpan)->setChecked(true);
    (settings.doublingOff ? m_doublingOff : m_doublingOn)->setChecked(true);
    m_standardMutingChosen = settings.standardMuting;
    (m_standardMutingChosen && m_standardMuting->isEnabled() ? m_standardMuting : m_anyMuting)
        ->setChecked(true);
    for (const auto& [rule, box] : m_intervalFilters)
        box->setChecked(settings.*rule->switchedOn);
    m_showingChoices = false;
}

SearchSettings MainWindow::searchSettings() const
{
    return m_session.withInstrument(choices().settings);
}

// A chord picked in the list, or a tone box ticked or unticked: the core
// says what the tones become.
void MainWindow::chordSelected(int row)
{
    if (row < 0 || m_showingChoices)
        return;
    showChoices(pickChord(choices(), static_cast<std::size_t>(row), m_tables.chords));
}

void MainWindow::toneBoxClicked(int tone)
{
    if (m_showingChoices)
        return;
    const bool on = m_tones[static_cast<std::size_t>(tone)]->isChecked();
    showChoices(tickTone(choices(), tone, on));
}

// One change often moves several controls (a chord sets twelve boxes), so a
// live search waits until the change is complete.
void MainWindow::settingsChanged()
{
    react(m_session.settingsChanged(m_menuPreferences.liveResults));
}

void MainWindow::react(SettingsReaction reaction)
{
    if (reaction == SettingsReaction::SearchNow)
        m_liveSearch->start();
    else if (reaction == SettingsReaction::ShowStale)
        markStale();
}

void MainWindow::markStale()
{
    m_foundList->setStale(true);
    setStatus(staleText());
}

// The count label is what a screen reader announces after a search.
void MainWindow::setStatus(const QString& text)
{
    m_found->setText(text);
    m_foundList->setAccessibleDescription(text);
    QAccessibleEvent changed(m_found, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

// A live search, run on every change of a setting, neither beeps nor takes
// the keyboard focus from the control the user is changing.
void MainWindow::search(SearchStart start)
{
    const bool byUser = start == SearchStart::ByUser;
    m_foundList->setStale(false);
    m_found->setText(thinkingText());
    m_found->repaint();
    m_foundModel->clear();
    SearchResult result = m_session.search(
        choices(), m_menuPreferences.easiestFirst ? FoundOrder::EasiestFirst : FoundOrder::Search);
    if (result.stoppedAtLimit) {
        setStatus(trText(NarrowSearchText));
        m_found->repaint();
        if (byUser)
            m_services.notifier.beep();
        return;
    }
    const int count = result.foundCount();
    m_foundModel->setResult(std::move(result));
    setStatus(QString::fromStdString(foundText(count)));
    if (count > 0) {
        // Focusing the list may select its first line too.
        m_selectingFirst = true;
        if (byUser)
            m_foundList->setFocus();
        m_foundList->setCurrentIndex(m_foundModel->index(0));
        m_selectingFirst = false;
    }
    if (byUser)
        m_services.notifier.beep();
}

std::optional<std::size_t> MainWindow::chosenChord() const
{
    const int row = m_chordList->currentIndex().row();
    return row < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(row));
}

void MainWindow::foundSelected(int row)
{
    if (row < 0)
        return;
    m_session.showFound(m_foundModel->voicing(row));
    redrawBoard();
    if (m_menuPreferences.playOnSelect && !m_selectingFirst)
        playCurrent();
}

} // namespace tavrin
