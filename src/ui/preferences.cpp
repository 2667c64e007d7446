/*
 * Keeps MenuPreferences in an INI file through QSettings, with one key per entry of
 * preferenceFields(). Each field pairs a key with a writer that turns the member into text. It
 * also holds a reader that assigns parsed text only when it is valid, so a missing or bad value
 * leaves the default of a fresh MenuPreferences. load and save both loop over the same static
 * table. After a load that met a parse error, save first copies the file to FILE.unreadable and
 * writes nothing if that copy fails. A path that is neither a regular file nor absent is never
 * opened.
 */
#include "ui/preferences.h"

#include "session/tables.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view name) { return QString::fromUtf8(name.data(), std::ssize(name)); }

PreferenceField boolField(const char* key, bool MenuPreferences::*choice)
{
    return {QLatin1String(key),
            [choice](const MenuPreferences& p) {
                return p.*choice ? QStringLiteral("true") : QStringLiteral("false");
            },
            [choice](MenuPreferences& p, const QString& value) {
                // Only the exact texts true and false are taken; "True", "1" or the empty text of
                // a missing key leave the member as it is.
                if (value == u"true" || value == u"false")
                    p.*choice = value == u"true";
            }};
}

PreferenceField intField(const char* key, int MenuPreferences::*choice, int lowest, int highest)
{
    return {QLatin1String(key),
            [choice](const MenuPreferences& p) { return QString::number(p.*choice); },
            [choice, lowest, highest](MenuPreferences& p, const QString& value) {
                bool ok = false;
                // Text that is not a number fails ok, and a number outside lowest..highest is
                // dropped: for capo, "-1" keeps the default 0.
                const int read = value.toInt(&ok);
                if (ok && read >= lowest && read <= highest)
                    p.*choice = read;
            }};
}

// Any text but the empty one; what it names is checked where it is used.
PreferenceField textField(const char* key, QString MenuPreferences::*choice)
{
    return {QLatin1String(key), [choice](const MenuPreferences& p) { return p.*choice; },
            [choice](MenuPreferences& p, const QString& value) {
                // An empty value, which is also what a missing key reads as, keeps the default.
                if (!value.isEmpty())
                    p.*choice = value;
            }};
}

// A choice among named values, stored by name.
template <typename T>
PreferenceField namedField(const char* key, T MenuPreferences::*choice, std::string_view (*name)(T),
                           std::optional<T> (*parse)(std::string_view))
{
    return {QLatin1String(key),
            [choice, name](const MenuPreferences& p) { return text(name(p.*choice)); },
            [choice, parse](MenuPreferences& p, const QString& value) {
                // A name that parse does not know gives nullopt and leaves the default.
                if (const std::optional<T> parsed = parse(value.toStdString()))
                    p.*choice = *parsed;
            }};
}

// The playing style is stored by the option text of its styleRow, and styleOfOption reads it back.
std::string_view styleOption(PlayingStyle style) { return styleRow(style).option; }

// The file QSettings would pick for the program, named outright so that
// nothing else (a system-wide file, the organisation's) is ever opened.
QString settingsFile(const QString& fileName)
{
    // A given name is used as it is, with no config location added.
    if (!fileName.isEmpty())
        return fileName;
    // For example, the generic config folder plus /Tavrin/Tavrin.conf.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavrin/Tavrin.conf");
}

// Opening a FIFO or a device for reading may wait forever.
bool isRegularOrAbsent(const QString& fileName)
{
    const QFileInfo info(fileName);
    // QFileInfo::isFile follows links, so a link to a regular file passes. A dangling link does
    // not exist but is a link, so it is refused and never written through.
    return info.isFile() || (!info.exists() && !info.isSymLink());
}

} // namespace

const std::vector<PreferenceField>& preferenceFields()
{
    // A function-local static, built on the first call and shared by every load and save.
    static const std::vector<PreferenceField> fields{
        boolField("view/liveResults", &MenuPreferences::liveResults),
        textField("guitar/tuning", &MenuPreferences::tuning),
        intField("guitar/capo", &MenuPreferences::capo, 0, MaxCapo),
        boolField("guitar/openAnywhere", &MenuPreferences::openAnywhere),
        boolField("guitar/leftHanded", &MenuPreferences::leftHanded),
        boolField("guitar/allowUnisons", &MenuPreferences::allowUnisons),
        boolField("view/easiestFirst", &MenuPreferences::easiestFirst),
        namedField("view/dotLabels", &MenuPreferences::dotLabels, dotLabelsName, parseDotLabels),
        boolField("sound/playOnSelect", &MenuPreferences::playOnSelect),
        namedField("sound/strum", &MenuPreferences::strum, strumName, parseStrum),
        textField("export/lastFolder", &MenuPreferences::lastExportFolder),
        namedField("edit/noteNames", &MenuPreferences::noteNames, noteNamesName, parseNoteNames),
        namedField("progression/style", &MenuPreferences::progressionStyle, styleOption,
                   styleOfOption),
        intField("progression/easeWeight", &MenuPreferences::easeWeight, 0, MaxEaseWeight),
    };
    return fields;
}

// The file name is resolved once here and reused by each load and save.
SettingsPreferences::SettingsPreferences(QString fileName) : m_fileName(settingsFile(fileName)) {}

MenuPreferences SettingsPreferences::load()
{
    MenuPreferences preferences;
    // A FIFO, device or folder gives the defaults without being opened, and m_needsCopy is left as
    // it was.
    if (!isRegularOrAbsent(m_fileName))
        return preferences;
    const QSettings settings(m_fileName, QSettings::IniFormat);
    // A line QSettings cannot parse costs that line only: every key it read
    // is kept, and the file is copied aside before it is written again.
    m_needsCopy = settings.status() != QSettings::NoError && QFileInfo::exists(m_fileName);
    // A key absent from the file reads as empty text, which the bool, int and text readers all
    // reject.
    for (const PreferenceField& field : preferenceFields())
        field.read(preferences, settings.value(field.key).toString());
    return preferences;
}

bool SettingsPreferences::keepCopy()
{
    const QString copy = m_fileName + QStringLiteral(".unreadable");
    // QFile::copy does not overwrite an existing file, so an older copy is removed first.
    QFile::remove(copy);
    if (!QFile::copy(m_fileName, copy))
        return false;
    qWarning("Tavrin: the settings file %s could not be read in full; it is kept as %s",
             qPrintable(m_fileName), qPrintable(copy));
    // Cleared so the copy and warning happen once per faulty load, and later saves write directly.
    m_needsCopy = false;
    return true;
}

void SettingsPreferences::save(const MenuPreferences& preferences)
{
    // A path that is not a regular file is never written.
    if (!isRegularOrAbsent(m_fileName))
        return;
    // Never written over without its copy: a file that cannot even be copied
    // is left as it is.
    if (m_needsCopy && !keepCopy())
        return;
    // Every field is written, including those still at their defaults.
    QSettings settings(m_fileName, QSettings::IniFormat);
    for (const PreferenceField& field : preferenceFields())
        settings.setValue(field.key, field.write(preferences));
}

RememberedGuitar rememberedGuitar(const MenuPreferences& preferences)
{
    // The four guitar members map field by field; openAnywhere is not part of the remembered
    // guitar.
    return {preferences.tuning.toStdString(), preferences.capo, preferences.allowUnisons,
            preferences.leftHanded};
}

void setRememberedGuitar(MenuPreferences& preferences, const RememberedGuitar& guitar)
{
    preferences.tuning = QString::fromStdString(guitar.tuning);
    preferences.capo = guitar.capo;
    // unisons is optional, and having no value gives false.
    preferences.allowUnisons = guitar.unisons.value_or(false);
    preferences.leftHanded = guitar.leftHanded;
}

} // namespace tavrin
