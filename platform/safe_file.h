#pragma once
// Saving a file so that a failure at any step, or a crash, never costs the user the previous
// one; and the Czech wording of file errors that every reader and writer of files shares.
#include <cstdint>
#include <span>
#include <string>

// Writes Bytes as the whole new content of FileName: into a new temporary file in the same
// folder, synced, then renamed over the old file, which keeps its permissions (and its owner
// where we may give it). A symbolic link stays a link and the file it points to is replaced; a
// dangling link is replaced itself. Throws EInOutError
// "Soubor „FileName“ nelze uložit: step (reason)."; the old file is then as it was and no
// temporary file remains.
void WriteFileSafely(const std::string& FileName, std::span<const std::uint8_t> Bytes);

// Throws EInOutError "Soubor „FileName“ nelze uložit: Why." for a save refused before writing.
[[noreturn]] void ThrowCannotSave(const std::string& FileName, const std::string& Why);

// The system's reason for errno value err in Czech, named for the errors a user can do something
// about and by its number otherwise.
std::string SystemErrorReason(int err);

// FileName in Czech quotation marks, as messages show it.
std::string QuotedFileName(const std::string& FileName);
