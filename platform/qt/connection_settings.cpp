/*
 * Starts from the structure's defaults and overwrites those whose key the INI file contains.
 */
#include "platform/qt/connection_settings.h"

#include <QSettings>

#include "platform/qt/qt_text.h"

QString ConnectionSettingsFile(const QString& ProgramDir) { return ProgramDir + QStringLiteral("/zanteva.ini"); }

TConnectionSettings ReadConnectionSettings(const QString& ProgramDir)
{
    TConnectionSettings settings;
    const QSettings file(ConnectionSettingsFile(ProgramDir), QSettings::IniFormat);
    auto read = [&](const char* key, std::string& value) {
        const QString name = QStringLiteral("Database/") + QLatin1String(key);
        // A key that is present but empty still replaces the default with an empty text.
        if (file.contains(name)) value = QStringToUtf8(file.value(name).toString());
    };
    read("UserName", settings.UserName);
    read("Password", settings.Password);
    read("ClientLibrary", settings.ClientLibrary);
    // Only the library name falls back to its default when empty; an empty user name or password
    // is kept.
    if (settings.ClientLibrary.empty()) settings.ClientLibrary = TConnectionSettings{}.ClientLibrary;
    return settings;
}
