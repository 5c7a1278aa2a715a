#include "platform/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/file_calls.h"

std::string QuotedFileName(const std::string& FileName) { return "\u201E" + FileName + "\u201C"; }

std::string SystemErrorReason(int err)
{
    switch (err) {
    case ENOENT: return "soubor nebo složka neexistuje";
    case EACCES:
    case EPERM: return "přístup odepřen";
    case EISDIR: return "cesta vede ke složce";
    case ENOTDIR: return "část cesty není složka";
    case ENOSPC: return "na disku není místo";
    case EDQUOT: return "překročena kvóta disku";
    case EROFS: return "disk je jen pro čtení";
    case EFBIG: return "soubor je příliš velký";
    case ETXTBSY: return "soubor je právě používán";
    case ENAMETOOLONG: return "název je příliš dlouhý";
    case EIO: return "chyba zařízení";
    case EEXIST: return "soubor tohoto jména již existuje";
    default: return "systémová chyba č. " + std::to_string(err);
    }
}

void ThrowCannotSave(const std::string& FileName, const std::string& Why)
{
    throw EInOutError("Soubor " + QuotedFileName(FileName) + " nelze uložit: " + Why + ".");
}

namespace {

// Makes the system call unless a test fails it (file_calls.h): then nothing is done and the
// result is -1 with errno set, as a failed call leaves them.
template <class F>
auto Make(TFileCall Which, F&& Call) -> decltype(Call())
{
    if (const int err = InjectedFailure(Which)) {
        errno = err;
        return -1;
    }
    return Call();
}

[[noreturn]] void FailSaveErrno(const std::string& fileName, const std::string& step, int err)
{
    ThrowCannotSave(fileName, step + " (" + SystemErrorReason(err) + ")");
}

// A file reached through a symbolic link stays a link: the file it points to is replaced.
std::string ReplacedPath(const std::string& fileName)
{
    struct stat st {};
    if (lstat(fileName.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return fileName;
    char* real = realpath(fileName.c_str(), nullptr);
    if (!real) return fileName;  // a dangling link: replace the link itself
    std::string path(real);
    std::free(real);
    return path;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An open temporary file, closed again when dropped (the caller decides whether it stays).
class TTempFd {
public:
    explicit TTempFd(int fd) : fd_(fd) {}
    ~TTempFd()
    {
        if (fd_ >= 0) close(fd_);
    }
    TTempFd(const TTempFd&) = delete;
    TTempFd& operator=(const TTempFd&) = delete;
    int Fd() const { return fd_; }
    // A failed close has closed the descriptor all the same, an injected failure too.
    int Close()
    {
        const int err = InjectedFailure(TFileCall::Close);
        const int rc = close(fd_);
        fd_ = -1;
        if (err == 0) return rc;
        errno = err;
        return -1;
    }

private:
    int fd_;
};

// Created with O_EXCL in the target's folder (so that the rename stays on one file system),
// with mode 0666 so that the umask applies as it does to any new file. Its name begins with a
// dot, so that no list of a folder's pictures shows it.
std::pair<std::string, int> CreateTemp(const std::string& target, const std::string& fileName)
{
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    const std::string prefix = (folder == "/" ? "" : folder) + "/.zanteva-" + std::to_string(getpid()) + "-";
    for (int attempt = 0;; ++attempt) {
        std::string path = prefix + std::to_string(counter++) + ".tmp";
        const int fd = Make(TFileCall::Create, [&] { return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
        if (fd >= 0) return {std::move(path), fd};
        if (errno != EEXIST || attempt >= 100)
            FailSaveErrno(fileName, "dočasný soubor ve složce " + QuotedFileName(folder) + " nelze vytvořit", errno);
    }
}

// Gathers the pieces into as few system calls as the system allows.
bool WriteAll(int fd, TBytePieces pieces)
{
    std::vector<iovec> iov;
    iov.reserve(pieces.size());
    for (const auto& piece : pieces)
        if (!piece.empty()) iov.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    std::size_t first = 0;
    while (first < iov.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(iov.size() - first, IOV_MAX));
        const ssize_t n = Make(TFileCall::Write, [&] { return writev(fd, iov.data() + first, count); });
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        // Skips what was written, which may end inside a piece.
        auto done = static_cast<std::size_t>(n);
        while (first < iov.size() && done >= iov[first].iov_len) done -= iov[first++].iov_len;
        if (first < iov.size()) {
            iov[first].iov_base = static_cast<std::uint8_t*>(iov[first].iov_base) + done;
            iov[first].iov_len -= done;
        }
    }
    return true;
}

// A rename that never replaces: where the file system cannot say so, a hard link does the same.
int RenameNoReplace(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    if (link(from, to) != 0) return -1;
    unlink(from);
    return 0;
}

}  // namespace

TPreparedFile::TPreparedFile(const std::string& FileName, TBytePieces Pieces)
    : fileName_(FileName), target_(ReplacedPath(FileName))
{
    auto [path, fd] = CreateTemp(target_, FileName);
    tempPath_ = std::move(path);
    TTempFd temp(fd);
    try {
        struct stat old {};
        if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
            // Best effort: the replaced file keeps its permissions, and its owner where we may.
            fchmod(temp.Fd(), old.st_mode & 0777);
            if (fchown(temp.Fd(), old.st_uid, old.st_gid) != 0) {
                // Not ours to give away: the new file keeps our own owner.
            }
        }
        if (!WriteAll(temp.Fd(), Pieces)) FailSaveErrno(FileName, "zápis se nezdařil", errno);
        // A file system that cannot sync (EINVAL, ENOTSUP) has nothing to sync; any other
        // failure means the data may not be on the disk.
        if (Make(TFileCall::Sync, [&] { return fsync(temp.Fd()); }) != 0 && errno != EINVAL && errno != ENOTSUP &&
            errno != ENOSYS)
            FailSaveErrno(FileName, "zápis na disk se nezdařil", errno);
        if (temp.Close() != 0) FailSaveErrno(FileName, "zápis se nezdařil", errno);
    } catch (...) {
        unlink(tempPath_.c_str());
        throw;
    }
}

TPreparedFile::TPreparedFile(TPreparedFile&& other) noexcept
    : fileName_(std::move(other.fileName_)), target_(std::move(other.target_)), tempPath_(std::move(other.tempPath_))
{
    other.tempPath_.clear();
}

TPreparedFile::~TPreparedFile()
{
    if (!tempPath_.empty()) unlink(tempPath_.c_str());
}

void TPreparedFile::Commit()
{
    if (Make(TFileCall::Rename, [&] { return rename(tempPath_.c_str(), target_.c_str()); }) != 0)
        FailSaveErrno(fileName_, "původní soubor nelze nahradit", errno);
    tempPath_.clear();
}

void TPreparedFile::CommitAsNew()
{
    if (Make(TFileCall::Rename, [&] { return RenameNoReplace(tempPath_.c_str(), target_.c_str()); }) != 0)
        FailSaveErrno(fileName_, "soubor nelze vytvořit", errno);
    tempPath_.clear();
}

// The old file is replaced only by a rename of a complete, synced new one.
void WriteFileSafely(const std::string& FileName, TBytePieces Pieces) { TPreparedFile(FileName, Pieces).Commit(); }

void WriteFileSafely(const std::string& FileName, std::span<const std::uint8_t> Bytes)
{
    const std::span<const std::uint8_t> pieces[] = {Bytes};
    WriteFileSafely(FileName, pieces);
}
