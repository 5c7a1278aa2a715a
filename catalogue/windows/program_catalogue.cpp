/*
 * Makes the catalogue session from the program folder's connection settings: the client library
 * they name is loaded, and the session receives it with the user name, the password and the folder
 * as UTF-8.
 */
#include "catalogue/windows/program_catalogue.h"

#include "platform/connection_settings.h"
#include "platform/firebird_client.h"
#include "platform/firebird_environment.h"
#include "platform/qt_text.h"

std::unique_ptr<TCatalogue> ProgramCatalogue(const QString& ProgramDir)
{
    const TConnectionSettings settings = ReadConnectionSettings(ProgramDir);
    // The engine reads its environment when the library loads.
    PrepareFirebirdEnvironment();
    return std::make_unique<TCatalogue>(LoadFbClient(settings.ClientLibrary), settings.UserName, settings.Password,
                                        QStringToUtf8(ProgramDir));
}
