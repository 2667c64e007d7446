#include "ui/mainwindow.h"

#include "search/search.h"
#include "tavrin/version.h"
#include "ui/captionfit.h"
#include "ui/chordlistmodel.h"
#include "ui/foundlistmodel.h"
#include "ui/fretboardview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// The last melody and bass button stands for "any tone".
constexpr int AnyButton = 12;
// Rows of the four tone columns: one per tone, the any buttons lower down.
constexpr int RowTop = 120;
constexpr int RowPitch = 240;
constexpr int AnyRowTop = 3120;
// Pixels kept free right of a wrapped caption, for rounding in the style.
constexpr int WrapSlack = 2;
constexpr double ScaleStep = 0.05;
constexpr double LargestScale = 3.0;

QString indexedName(const char* base, std::size_t index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
}

int rowTop(std::size_t row) { return RowTop + RowPitch * static_cast<int>(row); }

} // namespace

// The texts the program shares with tavrin-find are string literals, so their
// data() is terminated and can go through tr() like any other caption.
QString MainWindow::trText(std::string_view text) { return tr(text.data()); }

MainWindow::MainWindow(Tables tables, Notifier& notifier, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_tables(std::move(tables)), m_notifier(notifier)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(tr("Tavrin  v%1").arg(QString::fromLatin1(TavrinVersion)));
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/tavrin-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    m_fretboard = new FretboardView(this);
    m_fretboard->setObjectName(QStringLiteral("picFretboard"));
    place(m_fretboard, 120, 120, PictureWidth, PictureHeight);
    createLists();
    createToneColumn();
    createEssentialColumn();
    createLabel("lblMelody", tr("Mel. Note"), {5040, 1920, 495, 495});
    createNoteColumn("frmMelody", "optMelody", 5040, m_melody, m_melodyGroup);
    createLabel("lblBase", tr("Bass"), {5640, 1920, 495, 495});
    createNoteColumn("frmBase", "optBase", 5640, m_bass, m_bassGroup);
    createOptionFrames();
    createMelodyStringFrame();
    createIntervalFrame();
    setFocusOrder();
    fitLayout();

    m_keyList->setCurrentRow(0);
    if (m_chordModel->rowCount() > 0)
        m_chordList->setCurrentIndex(m_chordModel->index(0));
    centreOnScreen();
    m_board = computeGeometry(PictureWidth, PictureHeight);
    applyScale(m_fretboard->surface(), m_board);
}

QWidget* MainWindow::place(QWidget* widget, int left, int top, int width, int height)
{
    m_placements.push_back({widget, QRect(left, top, width, height)});
    return widget;
}

QLabel* MainWindow::createLabel(const char* name, const QString& text, QRect twips)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    place(label, twips.x(), twips.y(), twips.width(), twips.height());
    return label;
}

QGroupBox* MainWindow::createFrame(const char* name, const QString& title, QRect twips)
{
    auto* frame = new QGroupBox(title, this);
    frame->setObjectName(QLatin1String(name));
    place(frame, twips.x(), twips.y(), twips.width(), twips.height());
    return frame;
}

void MainWindow::createLists()
{
    createLabel("lblKey", tr("Root"), {120, 1920, 612, 372});
    m_keyList = new QListWidget(this);
    m_keyList->setObjectName(QStringLiteral("lstKey"));
    for (const std::string_view key : KeyNames)
        m_keyList->addItem(trText(key));
    place(m_keyList, 120, 2400, 615, 2400);

    createLabel("lblChord", tr("Chord"), {840, 1920, 1935, 375});
    m_chordModel = new ChordListModel(m_tables.chords.names, this);
    m_chordList = new QListView(this);
    m_chordList->setObjectName(QStringLiteral("lstChord"));
    m_chordList->setUniformItemSizes(true);
    m_chordList->setModel(m_chordModel);
    place(m_chordList, 840, 2400, 1935, 3375);
    connect(m_chordList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { chordSelected(current.row()); });

    m_found = createLabel("lblFound", tr("Voicings found"), {9720, 1920, 1695, 495});
    m_foundModel = new FoundListModel(this);
    m_foundList = new QListView(this);
    m_foundList->setObjectName(QStringLiteral("lstFound"));
    m_foundList->setUniformItemSizes(true);
    m_foundList->setModel(m_foundModel);
    place(m_foundList, 9720, 2400, 1695, 3375);
    connect(m_foundList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { foundSelected(current.row()); });

    m_find = new QPushButton(tr("Find!"), this);
    m_find->setObjectName(QStringLiteral("cmdFind"));
    // Enter presses Find only when it has the focus.
    m_find->setAutoDefault(false);
    m_find->setDefault(false);
    place(m_find, 120, 4920, 615, 855);
    connect(m_find, &QPushButton::clicked, this, &MainWindow::find);
}

QGroupBox* MainWindow::createToneColumn()
{
    createLabel("lblTones", tr("Tones"), {2880, 1920, 1455, 495});
    QGroupBox* frame = createFrame("frmTones", {}, {2880, 2280, 1452, 3492});
    for (std::size_t i = 0; i < m_tones.size(); ++i) {
        m_tones[i] = new QCheckBox(trText(ToneCaptions[i]), frame);
        m_tones[i]->setObjectName(indexedName("chkTones", i));
        place(m_tones[i], 120, rowTop(i), 1212, 252);
        // Program-side changes, from a chord selection, run the same rules
        // as a click.
        connect(m_tones[i], &QCheckBox::toggled, this,
                [this, i] { toneBoxClicked(static_cast<int>(i)); });
    }
    return frame;
}

QGroupBox* MainWindow::createEssentialColumn()
{
    createLabel("lblEssential", tr("Essnt. Tones"), {4440, 1920, 495, 495});
    QGroupBox* frame = createFrame("frmEssential", {}, {4440, 2280, 492, 3492});
    for (std::size_t i = 0; i < m_essential.size(); ++i) {
        m_essential[i] = new QCheckBox(frame);
        m_essential[i]->setObjectName(indexedName("chkEssential", i));
        m_essential[i]->setEnabled(false);
        place(m_essential[i], 120, rowTop(i), 252, 252);
    }
    return frame;
}

QGroupBox* MainWindow::createNoteColumn(const char* frameName, const char* buttonName, int left,
                                        std::array<QRadioButton*, 13>& buttons,
                                        QButtonGroup*& group)
{
    QGroupBox* frame = createFrame(frameName, {}, {left, 2280, 492, 3492});
    group = new QButtonGroup(frame);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new QRadioButton(frame);
        buttons[i]->setObjectName(indexedName(buttonName, i));
        group->addButton(buttons[i], static_cast<int>(i));
        const bool any = i == AnyButton;
        buttons[i]->setEnabled(any);
        buttons[i]->setChecked(any);
        place(buttons[i], 120, any ? AnyRowTop : rowTop(i), 252, 252);
    }
    return frame;
}

QRadioButton* MainWindow::createOption(QGroupBox* frame, const char* name, const QString& text,
                                       QRect twips)
{
    auto* button = new QRadioButton(text, frame);
    button->setObjectName(QLatin1String(name));
    place(button, twips.x(), twips.y(), twips.width(), twips.height());
    return button;
}

void MainWindow::createOptionFrames()
{
    QGroupBox* frets = createFrame("frmNFrets", tr("No. of Frets"), {6240, 2280, 1695, 855});
    m_max4 = createOption(frets, "optMax4", tr("Normal (max 4)"), {120, 240, 1455, 255});
    m_max5 = createOption(frets, "optMax5", tr("Wide (max 5)"), {120, 480, 1332, 252});
    m_max4->setChecked(true);

    QGroupBox* doubling = createFrame("frmDoubling", tr("Doubling Tones"), {6240, 3360, 1695, 855});
    m_doublingOn = createOption(doubling, "optDoublingOn", tr("On"), {120, 240, 1332, 252});
    m_doublingOff = createOption(doubling, "optDoublingOff", tr("Off"), {120, 480, 1332, 252});
    m_doublingOff->setChecked(true);

    QGroupBox* muting = createFrame("frmMuting", tr("Muting Patterns"), {8040, 2280, 1572, 852});
    m_mpStandard = createOption(muting, "optMpStandard", tr("Standard set"), {120, 240, 1332, 252});
    m_mpAny = createOption(muting, "optMpAny", tr("Any pattern"), {120, 480, 1332, 252});
    m_mpStandard->setChecked(true);
}

void MainWindow::createMelodyStringFrame()
{
    QGroupBox* frame = createFrame("fmrMString", tr("Melody String"), {6240, 4440, 1695, 1335});
    m_stringGroup = new QButtonGroup(frame);
    // The button index is the string number; "Any" sits in a column of its own.
    const std::array<QString, 5> captions{tr("Any"), tr("E"), tr("B"), tr("G"), tr("D")};
    for (std::size_t i = 0; i < m_melodyString.size(); ++i) {
        const int string = static_cast<int>(i);
        const QRect twips =
            string == AnyString ? QRect(840, 240, 735, 255) : QRect(120, 240 * string, 372, 252);
        m_melodyString[i] = createOption(frame, "", captions[i], twips);
        m_melodyString[i]->setObjectName(indexedName("optMs", i));
        m_stringGroup->addButton(m_melodyString[i], string);
    }
    m_melodyString[0]->setChecked(true);
}

void MainWindow::createIntervalFrame()
{
    QGroupBox* frame = createFrame("frmInterval", tr("Interval Filters"), {8040, 3360, 1572, 2412});
    const auto filter = [&](QCheckBox*& box, const char* name, const QString& text, int top) {
        box = new QCheckBox(text, frame);
        box->setObjectName(QLatin1String(name));
        box->setChecked(true);
        place(box, 120, top, 1332, 372);
        // These captions take two lines: they are wrapped to the box's width
        // once the layout's size is known.
        m_wrappedCaptions.emplace_back(box, text);
    };
    filter(m_noMin2Top, "chkNoMin2Top", tr("No minor 2nd on top"), 360);
    filter(m_noRtMaj7, "chkNoRtMaj7", tr("No root above major 7th"), 840);
    filter(m_noMaj3Augm9, "chkNoMaj3Augm9", tr("No major 3rd above #9"), 1320);
    filter(m_no713, "chkNo713", tr("No 7th above 13th"), 1800);
}

// Frames and labels take no focus, so Find comes last although it sits at
// the bottom left.
void MainWindow::setFocusOrder()
{
    m_fretboard->setFocusPolicy(Qt::NoFocus);
    std::vector<QWidget*> chain{m_keyList, m_chordList};
    chain.insert(chain.end(), m_tones.begin(), m_tones.end());
    chain.insert(chain.end(), m_essential.begin(), m_essential.end());
    chain.insert(chain.end(), m_melody.begin(), m_melody.end());
    chain.insert(chain.end(), m_bass.begin(), m_bass.end());
    chain.insert(chain.end(), {m_max4, m_max5, m_doublingOn, m_doublingOff});
    chain.insert(chain.end(), m_melodyString.begin(), m_melodyString.end());
    chain.insert(chain.end(), {m_mpStandard, m_mpAny, m_noMin2Top, m_noRtMaj7, m_noMaj3Augm9,
                               m_no713, m_foundList, m_find});
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::layOut(double scale)
{
    const double pixelsPerTwip = scale / TwipsPerPixel;
    const auto pixels = [pixelsPerTwip](int twips) {
        return static_cast<int>(std::lround(twips * pixelsPerTwip));
    };
    // Edges are rounded rather than sizes, so rows stay evenly spaced.
    for (const Placement& p : m_placements) {
        const QRect& t = p.twips;
        p.widget->setGeometry(
            QRect(QPoint(pixels(t.left()), pixels(t.top())),
                  QPoint(pixels(t.left() + t.width()) - 1, pixels(t.top() + t.height()) - 1)));
    }
    for (const auto& [box, caption] : m_wrappedCaptions) {
        box->setText(caption);
        const int indicator =
            box->sizeHint().width() - box->fontMetrics().horizontalAdvance(caption);
        box->setText(
            wrapCaption(caption, box->fontMetrics(), box->width() - indicator - WrapSlack));
    }
    setFixedSize(pixels(ClientWidth), pixels(ClientHeight));
}

bool MainWindow::captionsFit() const
{
    const QStringList statusTexts{trText(NarrowSearchText), trText(ThinkingText),
                                  QString::fromStdString(foundText(MaxVoicings))};
    return std::all_of(m_placements.cbegin(), m_placements.cend(), [&](const Placement& p) {
        return captionFits(*p.widget, p.widget == m_found ? statusTexts : QStringList{});
    });
}

// The twips were chosen for a smaller font than today's desktops use: the
// whole layout grows in even steps until every caption shows whole.
void MainWindow::fitLayout()
{
    for (m_scale = 1.0; m_scale < LargestScale; m_scale += ScaleStep) {
        layOut(m_scale);
        if (captionsFit())
            return;
    }
    layOut(m_scale);
}

void MainWindow::centreOnScreen()
{
    const QRect area = screen()->geometry();
    move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
}

// The empty board is drawn once, when the window first comes up; leaving the
// window and coming back keeps whatever voicing it shows. This does not wait
// for the window to be activated, which a desktop without a window manager
// never does.
void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_boardDrawn)
        return;
    m_boardDrawn = true;
    DrawFB(m_fretboard->surface(), m_board);
}

SearchSettings MainWindow::searchSettings() const
{
    SearchSettings settings;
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
    settings.standardMuting = m_mpStandard->isChecked();
    settings.noMin2Top = m_noMin2Top->isChecked();
    settings.noRtMaj7 = m_noRtMaj7->isChecked();
    settings.noMaj3Augm9 = m_noMaj3Augm9->isChecked();
    settings.no713 = m_no713->isChecked();
    return settings;
}

// Sets the tones from the chord's skeleton, undoing any change made by hand.
// Ticking a box makes its tone essential first; an optional tone is then
// made unessential again.
void MainWindow::chordSelected(int row)
{
    if (row < 0)
        return;
    const Skeleton& skeleton = m_tables.chords.skeletons[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < SkeletonLength; ++i) {
        const char c = skeleton[i];
        m_tones[i]->setChecked(skeletonSelects(c));
        if (skeletonSelects(c))
            m_essential[i]->setChecked(skeletonMakesEssential(c));
    }
}

// A tone that is not selected can be neither essential nor the melody or
// bass note; a tone ticked by hand starts out essential.
void MainWindow::toneBoxClicked(int tone)
{
    const auto i = static_cast<std::size_t>(tone);
    const bool on = m_tones[i]->isChecked();
    m_essential[i]->setChecked(on);
    m_essential[i]->setEnabled(on);
    if (!on && m_melody[i]->isChecked())
        m_melody[AnyButton]->setChecked(true);
    m_melody[i]->setEnabled(on);
    if (!on && m_bass[i]->isChecked())
        m_bass[AnyButton]->setChecked(true);
    m_bass[i]->setEnabled(on);
}

void MainWindow::find()
{
    m_found->setText(trText(ThinkingText));
    m_found->repaint();
    m_foundModel->clear();
    SearchResult result = runSearch(searchSettings(), m_tables.muting);
    if (result.stoppedAtLimit) {
        m_found->setText(trText(NarrowSearchText));
        m_found->repaint();
        m_notifier.beep();
        return;
    }
    const int count = result.foundCount();
    m_foundModel->setResult(std::move(result));
    m_found->setText(QString::fromStdString(foundText(count)));
    if (count > 0) {
        m_foundList->setFocus();
        m_foundList->setCurrentIndex(m_foundModel->index(0));
    }
    m_notifier.beep();
}

void MainWindow::foundSelected(int row)
{
    if (row < 0)
        return;
    drawVoicing(m_fretboard->surface(), m_board, m_foundModel->voicing(row));
}

} // namespace tavrin
