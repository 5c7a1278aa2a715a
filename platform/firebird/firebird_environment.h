#pragma once
// What the embedded Firebird engine needs in the environment before the client library loads.
// Each variable is set only when the user has not set it:
// - FIREBIRD_LOCK, a lock folder of the user's own: the engine's default one in the system's
//   temporary folder belongs to whoever came first, and others are refused there;
// - FIREBIRD, a configuration root in Classic mode: in its default mode the engine lets one
//   process open a database file, and users start the program twice.
#include <string>

// Sets both variables as above. A configuration root that cannot be built is reported on the
// terminal and left out: the program then still works, as its only instance.
void PrepareFirebirdEnvironment();

// The folder of the program's own engine files: "zanteva/firebird" in the user's cache folder
// ($XDG_CACHE_HOME, else ~/.cache), else a folder of the user's own in /tmp. Every instance of
// one user finds the same folder, so that they share their locks.
std::string FirebirdWorkFolder();

// Builds, or brings up to date, a configuration root in Folder for the engine installed in
// InstalledRoot: its firebird.conf with ServerMode = Classic in place of any ServerMode of its
// own, the character set modules (hard-linked or copied: the engine does not load them through
// a symbolic link) and symbolic links to everything else. Another process may do the same at
// the same time: every entry is replaced by a rename. Throws EInOutError.
void BuildClassicConfigRoot(const std::string& Folder, const std::string& InstalledRoot);
