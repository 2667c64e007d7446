#include "ui/guitarmenu.h"

#include "ui/menubuilding.h"
#include "ui/preferences.h"
#include "ui/tuningdialog.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <map>
#include <vector>

namespace tavrin {

namespace {

// How many tunings the Tuning menu lists before More tunings….
constexpr std::size_t TuningMenuLength = 200;

QByteArray indexedName(const char* base, std::size_t index)
{
    return QByteArray(base) + '_' + QByteArray::number(static_cast<qulonglong>(index));
}

QString stringCountTitle(int strings)
{
    static const std::map<int, const char*> Titles{
        {4, QT_TRANSLATE_NOOP("GuitarMenu", "&Four strings")},
        {5, QT_TRANSLATE_NOOP("GuitarMenu", "Fi&ve strings")},
        {GuitarStringCount, QT_TRANSLATE_NOOP("GuitarMenu", "&Six strings")},
        {7, QT_TRANSLATE_NOOP("GuitarMenu", "S&even strings")},
        {8, QT_TRANSLATE_NOOP("GuitarMenu", "E&ight strings")}};
    return QCoreApplication::translate("GuitarMenu", Titles.at(strings));
}

// A submenu a string count, in the order the counts first come in the
// tunings listed; none when every tuning listed has one count, as a list
// of guitar tunings alone.
std::map<int, QMenu*> addStringCountMenus(QMenu& tuningMenu, const TuningStore& tunings,
                                          std::size_t listed)
{
    std::vector<int> counts;
    for (std::size_t i = 0; i < listed; ++i)
        if (std::find(counts.begin(), counts.end(), tunings.stringCount(i)) == counts.end())
            counts.push_back(tunings.stringCount(i));
    std::map<int, QMenu*> menus;
    if (counts.size() < 2)
        return menus;
    for (const int strings : counts)
        menus[strings] = addNamedMenu(
            tuningMenu, indexedName("menuStrings", static_cast<std::size_t>(strings)).constData(),
            stringCountTitle(strings));
    return menus;
}

} // namespace

GuitarMenu::GuitarMenu(QMenuBar& bar, QWidget& window, Session& session,
                       RememberedChoices& remembered, const TuningStore& tunings)
    : QObject(&window), m_window(window), m_session(session), m_remembered(remembered),
      m_tunings(tunings)
{
    // A tuning no longer there is remembered as the one that replaced it.
    rememberGuitar();
    QMenu* guitar = addNamedMenu(bar, "menuGuitar", tr("&Guitar"));
    addTuningItems(guitar);
    addCapoItems(guitar);
    addUnisonItem(guitar);
    addOpenAndHandItems(guitar);
}

// The menu holds the first tunings only, so that a tunings file of millions
// of lines still opens the window at once; More tunings… reaches the rest.
void GuitarMenu::addTuningItems(QMenu* guitar)
{
    QMenu* menu = addNamedMenu(*guitar, "menuTuning", tr("&Tuning"));
    m_tuningItems = new QActionGroup(menu);
    const std::size_t listed = std::min(m_tunings.size(), TuningMenuLength);
    const std::map<int, QMenu*> groups = addStringCountMenus(*menu, m_tunings, listed);
    for (std::size_t i = 0; i < listed; ++i) {
        const QString name = QString::fromUtf8(m_tunings.name(i));
        QMenu* group = groups.empty() ? menu : groups.at(m_tunings.stringCount(i));
        QAction* item = addMenuItem(m_window, group, indexedName("actTuning", i).constData(),
                                    QString(name).replace(u'&', QStringLiteral("&&")));
        item->setCheckable(true);
        m_tuningItems->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { chooseTuning(i); });
    }
    if (listed < m_tunings.size()) {
        menu->addSeparator();
        QAction* more = addMenuItem(m_window, menu, "actMoreTunings", tr("&More tunings…"));
        // Ticked while the tuning is one the menu does not list.
        more->setCheckable(true);
        m_tuningItems->addAction(more);
        connect(more, &QAction::triggered, this, &GuitarMenu::showMoreTunings);
    }
    tickTuningItem();
}

void GuitarMenu::tickTuningItem()
{
    const QList<QAction*> items = m_tuningItems->actions();
    const auto item = static_cast<qsizetype>(std::min(m_session.tuningIndex(), TuningMenuLength));
    if (item < items.size())
        items[item]->setChecked(true);
}

void GuitarMenu::showMoreTunings()
{
    auto* dialog = new TuningDialog(m_tunings, m_session.tuningIndex(), &m_window);
    connect(dialog, &TuningDialog::tuningChosen, this, &GuitarMenu::chooseTuning);
    // Cancelled, the tick goes back to the tuning in use.
    connect(dialog, &QDialog::finished, this, &GuitarMenu::tickTuningItem);
    dialog->open();
}

void GuitarMenu::addCapoItems(QMenu* guitar)
{
    QMenu* menu = addNamedMenu(*guitar, "menuCapo", tr("&Capo"));
    auto* group = new QActionGroup(menu);
    for (int fret = 0; fret <= MaxCapo; ++fret) {
        const QString text = fret == 0 ? tr("&None") : QString::number(fret);
        QAction* item =
            addMenuItem(m_window, menu,
                        indexedName("actCapo", static_cast<std::size_t>(fret)).constData(), text);
        item->setCheckable(true);
        item->setChecked(fret == m_session.instrument().capo);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, fret] { chooseCapo(fret); });
    }
}

// Set from the tuning at every tuning choice; the player may change it.
void GuitarMenu::addUnisonItem(QMenu* guitar)
{
    m_unisonsAction = addMenuItem(m_window, guitar, "actAllowUnisons", tr("Allow &unisons"));
    m_unisonsAction->setCheckable(true);
    m_unisonsAction->setToolTip(tr("With doubling on, two strings may sound one pitch"));
    m_unisonsAction->setChecked(m_session.allowUnisons());
    connect(m_unisonsAction, &QAction::triggered, this, [this](bool on) {
        const SettingsReaction reaction =
            m_session.chooseUnisons(on, m_remembered.choices().liveResults);
        rememberGuitar();
        emit unisonsChanged(reaction);
    });
}

void GuitarMenu::addOpenAndHandItems(QMenu* guitar)
{
    QAction* open =
        addMenuItem(m_window, guitar, "actOpenAnywhere", tr("&Open strings in every window"));
    open->setCheckable(true);
    open->setChecked(m_remembered.choices().openAnywhere);
    connect(open, &QAction::toggled, this, [this](bool on) {
        m_remembered.set(&MenuPreferences::openAnywhere, on);
        emit openStringsChanged();
    });
    QAction* left = addMenuItem(m_window, guitar, "actLeftHanded", tr("&Left-handed"));
    left->setCheckable(true);
    left->setChecked(m_session.guitar().leftHanded);
    connect(left, &QAction::toggled, this, [this](bool on) {
        m_session.chooseHand(on);
        rememberGuitar();
        emit handChanged();
    });
}

void GuitarMenu::chooseTuning(std::size_t index)
{
    const SettingsReaction reaction =
        m_session.chooseTuning(index, m_remembered.choices().liveResults);
    rememberGuitar();
    m_unisonsAction->setChecked(m_session.allowUnisons());
    emit guitarChanged(reaction);
}

void GuitarMenu::chooseCapo(int capo)
{
    const SettingsReaction reaction =
        m_session.chooseCapo(capo, m_remembered.choices().liveResults);
    rememberGuitar();
    emit guitarChanged(reaction);
}

// The session's guitar is the one the window uses; the preferences table
// keeps it for the next run.
void GuitarMenu::rememberGuitar()
{
    const RememberedGuitar guitar = rememberedOf(m_session.guitar());
    m_remembered.change([&guitar](MenuPreferences& p) { setRememberedGuitar(p, guitar); });
}

} // namespace tavrin
