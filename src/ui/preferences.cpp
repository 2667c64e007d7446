#include "ui/preferences.h"

#include <QSettings>

#include <memory>

namespace tavrin {

namespace {

const QString LiveResultsKey = QStringLiteral("view/liveResults");
const QString LastExportFolderKey = QStringLiteral("export/lastFolder");

std::unique_ptr<QSettings> openSettings(const QString& fileName)
{
    if (fileName.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    return std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

} // namespace

SettingsPreferences::SettingsPreferences(QString fileName) : m_fileName(std::move(fileName)) {}

MenuPreferences SettingsPreferences::load()
{
    const auto settings = openSettings(m_fileName);
    MenuPreferences preferences;
    if (settings->status() != QSettings::NoError)
        return preferences;
    const QVariant live = settings->value(LiveResultsKey);
    // A value the user mangled by hand counts as not set.
    if (live.canConvert<bool>() && (live.toString() == u"true" || live.toString() == u"false"))
        preferences.liveResults = live.toBool();
    preferences.lastExportFolder = settings->value(LastExportFolderKey).toString();
    return preferences;
}

void SettingsPreferences::save(const MenuPreferences& preferences)
{
    const auto settings = openSettings(m_fileName);
    settings->setValue(LiveResultsKey, preferences.liveResults);
    settings->setValue(LastExportFolderKey, preferences.lastExportFolder);
}

} // namespace tavrin
