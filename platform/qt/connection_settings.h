#pragma once
// The catalogue connection's settings, kept in "zanteva.ini" in the program folder (INI format,
// group [Database]): the user name and the password of the connection and the file name of the
// database client library. A missing file or key gives the default. The password is never
// logged or shown.
#include <QString>
#include <string>

struct TConnectionSettings {
    std::string UserName = "SYSDBA";
    std::string Password = "masterkey";
    std::string ClientLibrary = "libfbclient.so.2";
};

QString ConnectionSettingsFile(const QString& ProgramDir);

TConnectionSettings ReadConnectionSettings(const QString& ProgramDir);
