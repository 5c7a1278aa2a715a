/*
 * Builds a private configuration folder for the Firebird engine and points the engine to it
 * through environment variables. The folder mirrors the installed one with links, except for its
 * own firebird.conf and real files for the intl modules. Files and links are made under a
 * temporary name and renamed into place, and what is already right is left alone, so several
 * instances can share the folder. PrepareFirebirdEnvironment has to run before the engine reads
 * its environment.
 */
#include "platform/firebird/firebird_environment.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/plain/errors.h"
#include "platform/plain/safe_file.h"

#ifndef ZANTEVA_FIREBIRD_ROOT
#define ZANTEVA_FIREBIRD_ROOT "/usr/lib/firebird/3.0"
#endif

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, const std::string& step, const std::error_code& error)
{
    throw EInOutError("Složku nastavení databáze nelze připravit: " + step + " " + QuotedFileName(path) + " (" +
                      SystemErrorReason(error.value()) + ").");
}

fs::path TemporaryName(const fs::path& path)
{
    // For firebird.conf in process 42 this gives .firebird.conf.42.tmp in the same folder. The
    // shared folder keeps the rename within one file system, and the process number keeps running
    // instances apart.
    return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(getpid()) + ".tmp");
}

void RenameOver(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // The rename replaces the old entry in one step, so another instance finds either the old or
    // the new one, never a gap.
    fs::rename(from, to, error);
    if (error) {
        fs::remove(from, error);
        Fail(to, "nelze nahradit", error);
    }
}

std::string ReadAll(const fs::path& path)
{
    // A file that cannot be opened reads as empty text, which is how a first run finds its
    // configuration different and writes it.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The installed configuration with our server mode in place of its own.
std::string ClassicConfiguration(const std::string& installed)
{
    std::istringstream lines(installed);
    std::string out, line;
    while (std::getline(lines, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        // Matches the key in any letter case, followed by blanks and "=": "  servermode = Super"
        // is dropped, while "#ServerMode = Super" and "ServerModeX = 1" stay. The position is
        // tested before it is used as an index, for a line may end after the key.
        const bool serverMode = start != std::string::npos && line.size() - start >= 10 &&
                                strncasecmp(line.c_str() + start, "ServerMode", 10) == 0 &&
                                line.find_first_not_of(" \t", start + 10) != std::string::npos &&
                                line[line.find_first_not_of(" \t", start + 10)] == '=';
        if (!serverMode) out += line + "\n";
    }
    out += "\n# Several instances of the program read one catalogue at the same time.\nServerMode = Classic\n";
    return out;
}

void EnsureLink(const fs::path& link, const fs::path& target)
{
    std::error_code error;
    // Compares the path stored in the link, not the file it leads to, so a link to another
    // installation is replaced even when the contents agree.
    if (fs::is_symlink(fs::symlink_status(link, error)) && fs::read_symlink(link, error) == target && !error) return;
    const fs::path temporary = TemporaryName(link);
    // A leftover from an earlier process with the same number would make creating the link fail.
    fs::remove(temporary, error);
    fs::create_symlink(target, temporary, error);
    if (error) Fail(link, "nelze vytvořit odkaz", error);
    RenameOver(temporary, link);
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    struct stat sa {}, sb {};
    // The copy is examined without following links, so a symbolic link never passes for a copy;
    // the original may be one and is followed.
    if (lstat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0 || !S_ISREG(sa.st_mode)) return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
    // The contents are not read: equal size and equal modification time to the nanosecond count as
    // the same file.
    return sa.st_size == sb.st_size && sa.st_mtim.tv_sec == sb.st_mtim.tv_sec &&
           sa.st_mtim.tv_nsec == sb.st_mtim.tv_nsec;
}

// A module the engine loads itself: a hard link where the folders share a file system, a copy
// with the source file's time stamp elsewhere.
void EnsureFileCopy(const fs::path& copy, const fs::path& original)
{
    if (SameFile(copy, original)) return;
    const fs::path temporary = TemporaryName(copy);
    std::error_code error;
    fs::remove(temporary, error);
    // The original's links are resolved first, so that the hard link names the module itself and
    // not a symbolic link to it.
    fs::create_hard_link(fs::canonical(original, error), temporary, error);
    if (error) {
        error.clear();
        fs::copy_file(original, temporary, fs::copy_options::overwrite_existing, error);
        // Without the original's time SameFile would find a difference at every start and copy the
        // module again.
        if (!error) fs::last_write_time(temporary, fs::last_write_time(original, error), error);
        if (error) {
            fs::remove(temporary, error);
            Fail(copy, "nelze zkopírovat", error);
        }
    }
    RenameOver(temporary, copy);
}

void EnsureFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Fail(folder, "nelze vytvořit", error);
}

}  // namespace

void BuildClassicConfigRoot(const std::string& Folder, const std::string& InstalledRoot)
{
    const fs::path root(Folder), installed(InstalledRoot);
    std::error_code missing;
    // A path that exists but is no folder sets no error code, so one is supplied for the message.
    if (!fs::is_directory(installed / "plugins", missing))
        Fail(installed / "plugins", "nenalezena složka", missing ? missing : std::make_error_code(std::errc::no_such_file_or_directory));
    EnsureFolder(root);
    const fs::path conf = root / "firebird.conf";
    const std::string wanted = ClassicConfiguration(ReadAll(installed / "firebird.conf"));
    // Written only when the text differs, so an ordinary start leaves alone a file that other
    // instances may be reading.
    if (ReadAll(conf) != wanted)
        WriteFileSafely(conf.string(), {reinterpret_cast<const std::uint8_t*>(wanted.data()), wanted.size()});

    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(installed, error)) {
        const std::string name = entry.path().filename().string();
        if (name == "firebird.conf") continue;
        if (name != "intl") {
            EnsureLink(root / name, entry.path());
            continue;
        }
        const fs::path intl = root / "intl";
        // A link here must go first: EnsureFolder would accept a link to a folder, and the modules
        // would then be written into the installed one.
        if (fs::is_symlink(fs::symlink_status(intl, error))) fs::remove(intl, error);
        EnsureFolder(intl);
        for (const fs::directory_entry& module : fs::directory_iterator(entry.path(), error)) {
            const fs::path target = intl / module.path().filename();
            if (module.path().extension() == ".so")
                EnsureFileCopy(target, module.path());
            else
                EnsureLink(target, module.path());
        }
    }
    if (error) Fail(installed, "nelze přečíst", error);
}

std::string FirebirdWorkFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Only absolute paths are taken, so an empty or relative value falls through to the next
    // choice; the last one carries the user's number to keep users apart.
    if (cache && cache[0] == '/') return std::string(cache) + "/zanteva/firebird";
    if (home && home[0] == '/') return std::string(home) + "/.cache/zanteva/firebird";
    return "/tmp/zanteva-" + std::to_string(getuid()) + "/firebird";
}

void PrepareFirebirdEnvironment()
{
    const std::string work = FirebirdWorkFolder();
    // A value already set from outside wins, here and for FIREBIRD below.
    if (!std::getenv("FIREBIRD_LOCK")) {
        const std::string lock = work + "/lock";
        std::error_code error;
        fs::create_directories(lock, error);
        if (error)
            std::fprintf(stderr, "zanteva: the engine's lock folder %s cannot be created: %s\n", lock.c_str(),
                         error.message().c_str());
        else
            setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    }
    if (!std::getenv("FIREBIRD")) {
        const std::string root = work + "/root";
        try {
            BuildClassicConfigRoot(root, ZANTEVA_FIREBIRD_ROOT);
            // Set only after the whole folder is built; on a failure the variable stays unset and
            // the program carries on with just a message.
            setenv("FIREBIRD", root.c_str(), 1);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zanteva: one instance at a time can read the catalogue: %s\n", e.what());
        }
    }
}
