#pragma once
// The catalogue session of the program folder, as start-up makes it before the windows.
#include <QString>
#include <memory>

#include "catalogue/catalogue_session.h"
#include "platform/application.h"

// Reads the connection settings of the program folder, prepares the engine's environment and
// loads the database client library named there; nothing connects yet. Throws EIBClientError
// naming the library when it cannot be loaded.
std::unique_ptr<TCatalogue> ProgramCatalogue(const QString& ProgramDir = TApplication::ProgramDir());
