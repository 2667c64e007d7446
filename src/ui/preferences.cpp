#include "ui/preferences.h"

#include "data/instrument.h"

#include <QSettings>

#include <memory>

namespace tavrin {

namespace {

const QString LiveResultsKey = QStringLiteral("view/liveResults");
const QString TuningKey = QStringLiteral("guitar/tuning");
const QString CapoKey = QStringLiteral("guitar/capo");
const QString OpenAnywhereKey = QStringLiteral("guitar/openAnywhere");
const QString LeftHandedKey = QStringLiteral("guitar/leftHanded");
const QString EasiestFirstKey = QStringLiteral("view/easiestFirst");
const QString DotLabelsKey = QStringLiteral("view/dotLabels");
const QString PlayOnSelectKey = QStringLiteral("sound/playOnSelect");
const QString StrumKey = QStringLiteral("sound/strum");
const QString LastExportFolderKey = QStringLiteral("export/lastFolder");

std::unique_ptr<QSettings> openSettings(const QString& fileName)
{
    if (fileName.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    return std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

// A value the user mangled by hand counts as not set: each reader leaves
// the default in place.
void readBool(const QSettings& settings, const QString& key, bool& value)
{
    const QString text = settings.value(key).toString();
    if (text == u"true" || text == u"false")
        value = text == u"true";
}

void readCapo(const QSettings& settings, int& capo)
{
    bool ok = false;
    const int read = settings.value(CapoKey).toString().toInt(&ok);
    if (ok && read >= 0 && read <= MaxCapo)
        capo = read;
}

void readNames(const QSettings& settings, MenuPreferences& preferences)
{
    const QString tuning = settings.value(TuningKey).toString();
    if (!tuning.isEmpty())
        preferences.tuning = tuning;
    const std::string labels = settings.value(DotLabelsKey).toString().toStdString();
    if (const auto parsed = parseDotLabels(labels))
        preferences.dotLabels = *parsed;
    const std::string strum = settings.value(StrumKey).toString().toStdString();
    if (const auto parsed = parseStrum(strum))
        preferences.strum = *parsed;
}

QString text(std::string_view name) { return QString::fromUtf8(name.data(), std::ssize(name)); }

} // namespace

SettingsPreferences::SettingsPreferences(QString fileName) : m_fileName(std::move(fileName)) {}

MenuPreferences SettingsPreferences::load()
{
    const auto settings = openSettings(m_fileName);
    MenuPreferences preferences;
    if (settings->status() != QSettings::NoError)
        return preferences;
    readBool(*settings, LiveResultsKey, preferences.liveResults);
    readBool(*settings, OpenAnywhereKey, preferences.openAnywhere);
    readBool(*settings, LeftHandedKey, preferences.leftHanded);
    readBool(*settings, EasiestFirstKey, preferences.easiestFirst);
    readBool(*settings, PlayOnSelectKey, preferences.playOnSelect);
    readCapo(*settings, preferences.capo);
    readNames(*settings, preferences);
    preferences.lastExportFolder = settings->value(LastExportFolderKey).toString();
    return preferences;
}

void SettingsPreferences::save(const MenuPreferences& preferences)
{
    const auto settings = openSettings(m_fileName);
    settings->setValue(LiveResultsKey, preferences.liveResults);
    settings->setValue(TuningKey, preferences.tuning);
    settings->setValue(CapoKey, preferences.capo);
    settings->setValue(OpenAnywhereKey, preferences.openAnywhere);
    settings->setValue(LeftHandedKey, preferences.leftHanded);
    settings->setValue(EasiestFirstKey, preferences.easiestFirst);
    settings->setValue(DotLabelsKey, text(dotLabelsName(preferences.dotLabels)));
    settings->setValue(PlayOnSelectKey, preferences.playOnSelect);
    settings->setValue(StrumKey, text(strumName(preferences.strum)));
    settings->setValue(LastExportFolderKey, preferences.lastExportFolder);
}

} // namespace tavrin
