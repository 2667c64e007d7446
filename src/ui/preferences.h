#pragma once

#include "search/spelling.h"
#include "sound/synth.h"

#include <QString>

namespace tavrin {

// What the menus let the user choose and the program remembers between runs.
// Only menu choices live here; the window's own controls always start at
// their defaults. A new menu choice is one more member and one more line in
// SettingsPreferences.
struct MenuPreferences {
    bool liveResults = false;
    QString lastExportFolder{}; // where the export dialogs open; empty: home

    // Guitar menu. The tuning is kept by name; a name no longer in the
    // tunings gives Standard.
    QString tuning = QStringLiteral("Standard");
    int capo = 0;
    bool openAnywhere = false;
    bool leftHanded = false;
    // View menu.
    bool easiestFirst = false;
    DotLabels dotLabels = DotLabels::None;
    // Sound menu.
    bool playOnSelect = false;
    Strum strum = Strum::Down;

    friend bool operator==(const MenuPreferences&, const MenuPreferences&) = default;
};

// Where the menu choices are kept. The window receives one, so tests keep
// them in memory or in a settings file of their own.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual MenuPreferences load() = 0;
    virtual void save(const MenuPreferences& preferences) = 0;
};

// The user's settings file, through QSettings. A file that cannot be read or
// parsed gives the defaults: it never stops the program from starting.
class SettingsPreferences : public Preferences {
public:
    // Empty: the desktop's usual place for the program's settings.
    explicit SettingsPreferences(QString fileName = {});

    MenuPreferences load() override;
    void save(const MenuPreferences& preferences) override;

private:
    QString m_fileName;
};

// Kept for the run only.
class MemoryPreferences : public Preferences {
public:
    MenuPreferences load() override { return stored; }
    void save(const MenuPreferences& preferences) override { stored = preferences; }

    MenuPreferences stored;
};

} // namespace tavrin
