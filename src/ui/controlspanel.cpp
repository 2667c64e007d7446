/*
 * Builds every control of the search window as a named child of the client widget, reads them into
 * a Choices value and shows a Choices value back. A chord picked in the list or a tone box toggled
 * goes to the core (pickChord, tickTone), and the result comes back through showChoices. While
 * showChoices runs, m_showingChoices stops the handlers its own changes set off from calling the
 * core again. Controls are found later by their object names. onSettingsChange connects only the
 * buttons that exist when it is called, so it must come after the constructor.
 */
#include "ui/controlspanel.h"

#include "session/searching.h"
#include "ui/captionfit.h"
#include "ui/chordlistmodel.h"
#include "ui/foundlistmodel.h"
#include "ui/foundlistview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <QVariant>
#include <algorithm>

namespace tavrin {

namespace {

// The last melody and bass button stands for "any tone".
constexpr int AnyButton = 12;

// Gives object names such as "tone_3" or "melodyString_0", which other code looks up by exact
// text.
QString indexedName(const char* base, std::size_t index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
}

// The texts the program shares with tavrin-find are string literals, so their
// data() is terminated and can go through tr() like any other caption.
QString trText(std::string_view text) { return ControlsPanel::tr(text.data()); }

// Every option button gets an object name so it can be found by name later.
QRadioButton* createOption(QWidget* frame, const QString& name, const QString& text)
{
    auto* button = new QRadioButton(text, frame);
    button->setObjectName(name);
    return button;
}

} // namespace

// `chords` is held by reference, and the chord list model keeps a reference to its names, so the
// table must outlive the panel.
ControlsPanel::ControlsPanel(QWidget& client, const ChordTable& chords,
                             const Instrument& instrument, QObject* parent)
    : QObject(parent), m_client(client), m_chords(chords)
{
    createLists(chords);
    createFoundList();
    createToneColumns();
    createOptionFrames();
    createMelodyStringFrame(instrument);
    createIntervalFrame();
}

// Labels are left- and top-aligned and wrap, so a caption too long for its cell grows downwards
// rather than sideways.
QLabel* ControlsPanel::createLabel(const char* name, const QString& text)
{
    auto* label = new QLabel(text, &m_client);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// Frames for the tone, essential, melody-note and bass columns get an empty title; their names
// come from the labels and accessible names instead.
QGroupBox* ControlsPanel::createFrame(const char* name, const QString& title)
{
    auto* frame = new QGroupBox(title, &m_client);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

void ControlsPanel::createLists(const ChordTable& chords)
{
    createLabel("keyLabel", tr("Root"));
    m_keyList = new QListWidget(&m_client);
    m_keyList->setObjectName(QStringLiteral("keyList"));
    // On a small screen a key's name is shortened rather than scrolled.
    m_keyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows follow KeyNames, so a row number is the key number that choices() reads back.
    for (const std::string_view key : KeyNames) {
        m_keyList->addItem(trText(key));
        // The tooltip repeats the key's name, so a name shortened on a small screen can still be
        // read whole.
        m_keyList->item(m_keyList->count() - 1)->setToolTip(trText(key));
    }

    createLabel("chordLabel", tr("Chord"));
    // The model reads `chords.names` through a reference and decodes a name only when a row is
    // shown.
    m_chordModel = new ChordListModel(chords.names, this);
    m_chordList = new QListView(&m_client);
    m_chordList->setObjectName(QStringLiteral("chordList"));
    m_chordList->setUniformItemSizes(true);
    m_chordList->setWordWrap(false);
    m_chordList->setModel(m_chordModel);
    // A cleared selection reports row -1, which chordSelected ignores.
    connect(m_chordList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { chordSelected(current.row()); });
}

void ControlsPanel::createFoundList()
{
    // Kept in m_found so its text can be changed later.
    m_found = createLabel("foundLabel", tr("Voicings found"));
    m_foundModel = new FoundListModel(this);
    m_foundList = new FoundListView(&m_client);
    m_foundList->setObjectName(QStringLiteral("foundList"));
    m_foundList->setModel(m_foundModel);

    m_find = new QPushButton(tr("Find!"), &m_client);
    m_find->setObjectName(QStringLiteral("findButton"));
    // Enter presses Find when it has the focus. The window is no dialog, so
    // nothing passes Enter on to it from other controls.
    m_find->setAutoDefault(true);
}

void ControlsPanel::createToneColumns()
{
    createLabel("toneLabel", tr("Tones"));
    QGroupBox* tones = createFrame("toneFrame", {});
    createLabel("essentialLabel", trText(ruleRow(Rule::EssentialTones).caption));
    QGroupBox* essential = createFrame("essentialFrame", {});
    // Tone box i and essential box i share an index with melody and bass button i, which
    // showChoices relies on when it enables them.
    for (std::size_t i = 0; i < m_tones.size(); ++i) {
        m_tones[i] = new QCheckBox(trText(ToneCaptions[i]), tones);
        m_tones[i]->setObjectName(indexedName("tone", i));
        // The essential boxes have no caption and stay disabled until their tone is ticked;
        // showChoices enables them.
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

// Makes 13 buttons with group ids 0 to 12, the id being the tone. Only the last (AnyButton) starts
// enabled and checked; the tone buttons are enabled by showChoices as their tones are ticked.
void ControlsPanel::createNoteColumn(const char* frameName, const char* buttonName,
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

// Defaults: normal span, doubling off and standard muting.
void ControlsPanel::createOptionFrames()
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
    // `clicked` is sent only for a press by the player, not for setChecked, so
    // m_standardMutingChosen holds only the player's own choice.
    connect(m_standardMuting, &QRadioButton::clicked, this,
            [this] { m_standardMutingChosen = true; });
    connect(m_anyMuting, &QRadioButton::clicked, this, [this] { m_standardMutingChosen = false; });
}

void ControlsPanel::createMelodyStringFrame(const Instrument& instrument)
{
    QGroupBox* frame =
        createFrame("melodyStringFrame", trText(ruleRow(Rule::MelodyString).caption));
    // Only the "any" button gets its caption here; the string captions are set by showGuitar.
    m_stringGroup = new QButtonGroup(frame);
    // The button index is the string number. The strings' captions follow the
    // tuning: the Guitar menu sets them.
    for (int string = AnyString; string <= MelodyStringCount; ++string) {
        const QString caption =
            string == AnyString ? QString::fromStdString(melodyStringCaption(instrument, string))
                                : QString();
        QRadioButton* button = createOption(
            frame, indexedName("melodyString", static_cast<std::size_t>(string)), caption);
        m_stringGroup->addButton(button, string);
    }
    // Until the player picks a string, the search takes any.
    m_stringGroup->button(AnyString)->setChecked(true);
}

// Adds one check box for each rule row whose control is an interval filter, in table order, each
// switched on at first.
void ControlsPanel::createIntervalFrame()
{
    QGroupBox* frame = createFrame("intervalFilterFrame", tr("Interval Filters"));
    for (const RuleRow& row : ruleTable()) {
        if (row.control != RuleControl::IntervalFilter)
            continue;
        const QString caption = trText(row.caption);
        auto* box = new QCheckBox(caption, frame);
        // The number in the object name counts filter boxes only, not rows of the rule table.
        box->setObjectName(indexedName("intervalFilter", m_intervalFilters.size()));
        box->setChecked(true);
        // These captions take two lines: they are wrapped to the box's width
        // once the layout's size is known.
        m_wrappedCaptions.emplace_back(box, caption);
        // choices() and showChoices() go through the row's `switchedOn` member pointer, so a new
        // interval filter needs only a row in the rule table.
        m_intervalFilters.emplace_back(&row, box);
    }
}

// Connects every checkable button that exists at this point, and the two lists, to `changed`. The
// connections end when `context` is destroyed. In an exclusive group one click toggles two
// buttons, so `changed` can run more than once per change.
void ControlsPanel::onSettingsChange(QObject* context, const std::function<void()>& changed)
{
    connect(m_keyList, &QListWidget::currentRowChanged, context, changed);
    connect(m_chordList->selectionModel(), &QItemSelectionModel::currentRowChanged, context,
            changed);
    for (QAbstractButton* button : m_client.findChildren<QAbstractButton*>())
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, context, changed);
}

Choices ControlsPanel::choices() const
{
    Choices choices;
    SearchSettings& settings = choices.settings;
    // With no key row selected, currentRow() is -1.
    settings.key = m_keyList->currentRow();
    for (std::size_t i = 0; i < m_tones.size(); ++i) {
        settings.toneSelected[i] = m_tones[i]->isChecked();
        settings.toneEssential[i] = m_essential[i]->isChecked();
    }
    // Id 12 is the "any" button and maps to AnyTone; ids 0 to 11 are the tones themselves.
    const auto tone = [](const QButtonGroup* group) {
        const int id = group->checkedId();
        return id == AnyButton ? AnyTone : id;
    };
    settings.melodyTone = tone(m_melodyGroup);
    settings.bassTone = tone(m_bassGroup);
    // The button id is the string number, so it goes into the settings unchanged.
    settings.melodyString = m_stringGroup->checkedId();
    settings.windowSpan = m_max4->isChecked() ? NormalSpan : WideSpan;
    settings.doublingOff = m_doublingOff->isChecked();
    // Greyed, the buttons show what the guitar allows; the choice is the
    // player's, and the core applies the guitar.
    settings.standardMuting =
        m_standardMuting->isEnabled() ? m_standardMuting->isChecked() : m_standardMutingChosen;
    for (const auto& [rule, box] : m_intervalFilters)
        settings.*rule->switchedOn = box->isChecked();
    // With no chord selected, `choices.chord` is left empty.
    if (const int row = m_chordList->currentIndex().row(); row >= 0)
        choices.chord = static_cast<std::size_t>(row);
    return choices;
}

// Sets every control from `choices`, and enables the essential, melody and bass buttons of each
// ticked tone. The flag stops chordSelected and toneBoxClicked from acting on the signals these
// calls send. Callbacks given to onSettingsChange still run. `settings.melodyString` must be an id
// in the string group, or button() finds nothing.
void ControlsPanel::showChoices(const Choices& choices)
{
    const SearchSettings& settings = choices.settings;
    m_showingChoices = true;
    m_keyList->setCurrentRow(settings.key);
    // Selecting a row here sends currentRowChanged, which the flag turns back in chordSelected.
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
    // The saved choice is kept even when Standard is greyed, and Standard is shown checked only
    // where it is enabled.
    m_standardMutingChosen = settings.standardMuting;
    (m_standardMutingChosen && m_standardMuting->isEnabled() ? m_standardMuting : m_anyMuting)
        ->setChecked(true);
    for (const auto& [rule, box] : m_intervalFilters)
        box->setChecked(settings.*rule->switchedOn);
    m_showingChoices = false;
}

// A chord picked in the list, or a tone box ticked or unticked: the core
// says what the tones become.
void ControlsPanel::chordSelected(int row)
{
    // Row -1 means the selection was cleared.
    if (row < 0 || m_showingChoices)
        return;
    // The current controls plus the picked chord go to the core, and its answer replaces what is
    // shown.
    showChoices(pickChord(choices(), static_cast<std::size_t>(row), m_chords));
}

void ControlsPanel::toneBoxClicked(int tone)
{
    if (m_showingChoices)
        return;
    // Reads the box's state after the toggle, so ticking and unticking go through the same call.
    const bool on = m_tones[static_cast<std::size_t>(tone)]->isChecked();
    showChoices(tickTone(choices(), tone, on));
}

// The captions name the open strings; the spoken names keep the number, so
// two strings tuned alike stay apart. On a screen too small for the layout
// the name may be shortened; the tooltip then says it whole.
void ControlsPanel::showGuitar(const Instrument& instrument, bool hasStandardMuting)
{
    // Starts at 1, leaving the "any" button with the caption it was given when built.
    for (int string = 1; string <= MelodyStringCount; ++string) {
        QAbstractButton* button = m_stringGroup->button(string);
        const QString name = QString::fromStdString(melodyStringCaption(instrument, string));
        button->setText(name);
        const QString spoken = tr("Melody string %1 (%2)").arg(string).arg(name);
        button->setAccessibleName(spoken);
        button->setToolTip(spoken);
        // The tooltip is set first, and elideCaption sets a tooltip only where there is none, so
        // the spoken name stays the tooltip even when the caption is shortened.
        elideCaption(*button);
    }
    showMutingChoice(hasStandardMuting, instrument.stringCount());
}
// Without a standard set for the string count, Standard is greyed and says
// why, and the search takes any pattern.
void ControlsPanel::showMutingChoice(bool standard, int strings)
{
    m_standardMuting->setEnabled(standard);
    // The tooltip it had (a shortened caption's) comes back with the set.
    const char* ownTip = "tavrinOwnToolTip";
    if (!standard) {
        // Saved only once, so a second greyed call does not overwrite it with the explanation.
        if (!m_standardMuting->property(ownTip).isValid())
            m_standardMuting->setProperty(ownTip, m_standardMuting->toolTip());
        m_standardMuting->setToolTip(
            tr("No standard set for %1 strings: there is no %2 beside %3")
                .arg(strings)
                .arg(QString::fromStdString(mutingFileName(strings)),
                     QString::fromUtf8(MutingFileName.data(), std::ssize(MutingFileName))));
    } else if (m_standardMuting->property(ownTip).isValid()) {
        // The saved tooltip comes back and the property is cleared, so the next greying saves
        // afresh.
        m_standardMuting->setToolTip(m_standardMuting->property(ownTip).toString());
        m_standardMuting->setProperty(ownTip, QVariant());
    }
    // The buttons show what the search takes; the player's choice comes back
    // with a string count that has a set.
    const QSignalBlocker blockStandard(m_standardMuting);
    const QSignalBlocker blockAny(m_anyMuting);
    (standard && m_standardMutingChosen ? m_standardMuting : m_anyMuting)->setChecked(true);
}

// QButtonGroup::id gives -1 for a control outside the group, and that becomes 0 here.
int ControlsPanel::melodyStringOf(QWidget* control) const
{
    return std::max(0, m_stringGroup->id(qobject_cast<QAbstractButton*>(control)));
}

} // namespace tavrin
