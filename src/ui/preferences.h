#pragma once

#include "session/guitarchoice.h"
#include "session/playingstyle.h"
#include "session/searching.h"
#include "session/sounds.h"
#include "symbol/symbol.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace tavrin {

// What the menus let the user choose and the program remembers between runs.
// Only menu choices live here; the window's own controls always start at
// their defaults. A new menu choice is one more member here (with its
// default) and one more row of preferenceFields().
struct MenuPreferences {
    bool liveResults = false;
    QString lastExportFolder{}; // where the export dialogs open; empty: home
    // Edit menu: how the Chord symbol dialog and songs read H and B.
    NoteNames noteNames = NoteNames::Automatic;

    // Guitar menu, read and written whole as a RememberedGuitar. The tuning
    // is kept by name; a name no longer in the tunings gives Standard.
    QString tuning = QStringLiteral("Standard");
    int capo = 0;
    bool openAnywhere = false;
    bool leftHanded = false;
    // Set from the tuning at each tuning choice, then the player's.
    bool allowUnisons = false;
    // View menu.
    bool easiestFirst = false;
    DotLabels dotLabels = DotLabels::None;
    // Sound menu.
    bool playOnSelect = false;
    Strum strum = Strum::Down;
    // The progression window's style and ease weight (hundredths).
    PlayingStyle progressionStyle = PlayingStyle::Strummed;
    int easeWeight = StrummedEaseWeight;

    friend bool operator==(const MenuPreferences&, const MenuPreferences&) = default;
};

// The Guitar menu's choices as the core remembers a guitar, and back.
RememberedGuitar rememberedGuitar(const MenuPreferences& preferences);
void setRememberedGuitar(MenuPreferences& preferences, const RememberedGuitar& guitar);

// One remembered choice as the settings file holds it: its key, its value
// as text, and how that text reads back. Text that is not a valid value
// (of the wrong kind, or out of range) leaves the default in place.
struct PreferenceField {
    QString key;
    std::function<QString(const MenuPreferences&)> write;
    std::function<void(MenuPreferences&, const QString&)> read;
};

// Every remembered choice, each once; reading and writing loop over these.
const std::vector<PreferenceField>& preferenceFields();

// Where the menu choices are kept. The window receives one, so tests keep
// them in memory or in a settings file of their own.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual MenuPreferences load() = 0;
    virtual void save(const MenuPreferences& preferences) = 0;
};

// The choices of a running window. Changing one saves them all at once, so
// no menu item can change a choice and forget to save it.
class RememberedChoices {
public:
    explicit RememberedChoices(Preferences& store) : m_store(store), m_choices(store.load()) {}

    const MenuPreferences& choices() const { return m_choices; }

    template <typename T, typename Value>
    void set(T MenuPreferences::*choice, Value&& value)
    {
        m_choices.*choice = std::forward<Value>(value);
        m_store.save(m_choices);
    }
    // Several choices at once, saved once if any changed.
    void change(const std::function<void(MenuPreferences&)>& change)
    {
        MenuPreferences changed = m_choices;
        change(changed);
        if (changed == m_choices)
            return;
        m_choices = std::move(changed);
        m_store.save(m_choices);
    }

private:
    Preferences& m_store;
    MenuPreferences m_choices;
};

// The user's settings file, through QSettings. A file that cannot be read
// gives the defaults, one with a line that cannot be parsed gives every key
// that can be read, and before either is written again it is copied beside
// itself as FILE.unreadable (said once on standard error; a file that cannot
// be copied is not written). Anything but a regular file (a FIFO, a device, a
// folder) is neither read nor written: it never stops the program from
// starting.
class SettingsPreferences : public Preferences {
public:
    // Empty: the desktop's usual place for the program's settings.
    explicit SettingsPreferences(QString fileName = {});

    MenuPreferences load() override;
    void save(const MenuPreferences& preferences) override;

private:
    bool keepCopy();

    QString m_fileName;
    bool m_needsCopy = false; // read with an error, not yet copied aside
};

// Kept for the run only.
class MemoryPreferences : public Preferences {
public:
    MenuPreferences load() override { return stored; }
    void save(const MenuPreferences& preferences) override { stored = preferences; }

    MenuPreferences stored;
};

} // namespace tavrin
