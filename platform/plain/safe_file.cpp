#include "platform/plain/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/plain/errors.h"
#include "platform/plain/file_calls.h"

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

// A temporary file is named for the process writing it: ".zanteva-<pid>-<start>-<n>.tmp", the
// start being the process's start time, so that a later start of the program can tell a file
// that a killed process left from one that a running process is still writing, also after the
// process number has been given to another process. Names without the start time
// (".zanteva-<pid>-<n>.tmp") are those of earlier versions of the program and of a process
// whose start time could not be read.
constexpr std::string_view TempPrefix = ".zanteva-";
constexpr std::string_view TempSuffix = ".tmp";

// The start time of process Pid in clock ticks since boot (field 22 of /proc/<pid>/stat), empty
// when it cannot be read.
std::string ProcessStartTime(const std::string& pid)
{
    const std::string path = "/proc/" + pid + "/stat";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    close(fd);
    if (n <= 0) return {};
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    // The command's name, in parentheses, may hold spaces and parentheses itself; the fields
    // after its last parenthesis begin with the third.
    std::size_t at = text.rfind(')');
    if (at == std::string_view::npos) return {};
    ++at;
    for (int field = 3; field <= 22; ++field) {
        while (at < text.size() && text[at] == ' ') ++at;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (field == 22) return end > at ? std::string(text.substr(at, end - at)) : std::string();
        at = end;
    }
    return {};
}

// Read once per process: a child made by fork names its files for itself.
std::string OwnTempStem()
{
    static std::mutex guard;
    static pid_t known = 0;
    static std::string stem;
    const std::lock_guard<std::mutex> lock(guard);
    if (known != getpid()) {
        known = getpid();
        const std::string start = ProcessStartTime("self");
        stem = std::string(TempPrefix) + std::to_string(known) + "-" + (start.empty() ? "" : start + "-");
    }
    return stem;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A temporary file of our naming whose process no longer runs. A file whose process cannot be
// told apart from a running one stays: it may still be written.
bool IsStaleTemporaryFile(std::string_view name)
{
    if (name.size() <= TempPrefix.size() + TempSuffix.size() || name.substr(0, TempPrefix.size()) != TempPrefix ||
        name.substr(name.size() - TempSuffix.size()) != TempSuffix)
        return false;
    std::string_view middle = name.substr(TempPrefix.size(), name.size() - TempPrefix.size() - TempSuffix.size());
    std::vector<std::string_view> parts;
    for (std::size_t dash; (dash = middle.find('-')) != std::string_view::npos; middle.remove_prefix(dash + 1))
        parts.push_back(middle.substr(0, dash));
    parts.push_back(middle);
    if ((parts.size() != 2 && parts.size() != 3) || !std::all_of(parts.begin(), parts.end(), AllDigits)) return false;
    const long long pid = std::stoll(std::string(parts[0]));
    if (pid <= 0 || pid > INT_MAX) return true;  // no process has such a number
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    if (parts.size() == 2) return false;  // no start time to compare: it may be this very process
    const std::string start = ProcessStartTime(std::string(parts[0]));
    return !start.empty() && start != parts[1];  // the number belongs to a later process now
}

// Created with O_EXCL in the target's folder (so that the rename stays on one file system),
// with mode 0666 so that the umask applies as it does to any new file. Its name begins with a
// dot, so that no list of a folder's pictures shows it.
std::pair<std::string, int> CreateTemp(const std::string& target, const std::string& fileName)
{
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    const std::string prefix = (folder == "/" ? "" : folder) + "/" + OwnTempStem();
    for (int attempt = 0;; ++attempt) {
        std::string path = prefix + std::to_string(counter++) + std::string(TempSuffix);
        const int fd = Make(TFileCall::Create, [&] { return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
        if (fd >= 0) return {std::move(path), fd};
        if (errno != EEXIST || attempt >= 100)
            FailSaveErrno(fileName, "dočasný soubor ve složce " + QuotedFileName(folder) + " nelze vytvořit", errno);
    }
}

// Gathers the pieces into as few system calls as the system allows, written from Offset on.
bool WriteAll(int fd, std::uint64_t offset, TBytePieces pieces)
{
    std::vector<iovec> iov;
    iov.reserve(pieces.size());
    for (const auto& piece : pieces)
        if (!piece.empty()) iov.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    std::size_t first = 0;
    while (first < iov.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(iov.size() - first, IOV_MAX));
        const ssize_t n =
            Make(TFileCall::Write, [&] { return pwritev(fd, iov.data() + first, count, static_cast<off_t>(offset)); });
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        offset += static_cast<std::uint64_t>(n);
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

TFileWriter::TFileWriter(const std::string& FileName)
{
    file_.fileName_ = FileName;
    try {
        file_.target_ = ReplacedPath(FileName);
        struct stat old {};
        const bool replacing = stat(file_.target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
        // The rename needs only the folder's permission, but a file the user has made read-only
        // is theirs to keep as it is.
        if (replacing && faccessat(AT_FDCWD, file_.target_.c_str(), W_OK, AT_EACCESS) != 0 &&
            (errno == EACCES || errno == EPERM))
            FailSaveErrno(FileName, "soubor je chráněn proti zápisu", errno);
        auto [path, fd] = CreateTemp(file_.target_, FileName);
        file_.tempPath_ = std::move(path);
        fd_ = fd;
        if (replacing) {
            // Best effort: the replaced file keeps its permissions, and its owner where we may.
            fchmod(fd_, old.st_mode & 0777);
            if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
                // Not ours to give away: the new file keeps our own owner.
            }
        }
    } catch (...) {
        Fail();
    }
}

TFileWriter::~TFileWriter()
{
    if (fd_ >= 0) close(fd_);
    // The temporary file goes with file_, which was never committed.
}

void TFileWriter::Fail() noexcept
{
    if (!failure_) failure_ = std::current_exception();
}

void TFileWriter::WriteAt(std::uint64_t Offset, TBytePieces Pieces) noexcept
{
    if (failure_) return;
    try {
        if (!WriteAll(fd_, Offset, Pieces)) FailSaveErrno(file_.fileName_, "zápis se nezdařil", errno);
    } catch (...) {
        Fail();
    }
}

void TFileWriter::StartWriteBack() noexcept
{
    if (!failure_) sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

TPreparedFile TFileWriter::Finish()
{
    if (failure_) std::rethrow_exception(failure_);  // file_ removes the temporary file
    TTempFd temp(fd_);
    fd_ = -1;
    // A file system that cannot sync (EINVAL, ENOTSUP) has nothing to sync; any other failure
    // means the data may not be on the disk.
    if (Make(TFileCall::Sync, [&] { return fsync(temp.Fd()); }) != 0 && errno != EINVAL && errno != ENOTSUP &&
        errno != ENOSYS)
        FailSaveErrno(file_.fileName_, "zápis na disk se nezdařil", errno);
    struct stat written {};
    if (fstat(temp.Fd(), &written) == 0) {
        file_.device_ = written.st_dev;
        file_.inode_ = written.st_ino;
    }
    if (temp.Close() != 0) FailSaveErrno(file_.fileName_, "zápis se nezdařil", errno);
    return std::move(file_);
}

namespace {

TPreparedFile WrittenWhole(const std::string& FileName, TBytePieces Pieces)
{
    TFileWriter writer(FileName);
    writer.WriteAt(0, Pieces);
    return writer.Finish();
}

}  // namespace

TPreparedFile::TPreparedFile(const std::string& FileName, TBytePieces Pieces)
    : TPreparedFile(WrittenWhole(FileName, Pieces))
{
}

TPreparedFile::TPreparedFile(TPreparedFile&& other) noexcept
    : fileName_(std::move(other.fileName_)),
      target_(std::move(other.target_)),
      tempPath_(std::move(other.tempPath_)),
      device_(other.device_),
      inode_(other.inode_)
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

void TPreparedFile::RemoveCommitted() noexcept
{
    if (!tempPath_.empty() || inode_ == 0) return;  // not committed, or not known again
    struct stat st {};
    if (lstat(target_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) unlink(target_.c_str());
}

void RemoveStaleTemporaryFiles(const std::string& Folder)
{
    DIR* dir = opendir(Folder.c_str());
    if (!dir) return;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (!IsStaleTemporaryFile(entry->d_name)) continue;
        struct stat st {};
        if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            unlinkat(fd, entry->d_name, 0);  // one that cannot be removed stays, as it did
    }
    closedir(dir);
}

// The old file is replaced only by a rename of a complete, synced new one.
void WriteFileSafely(const std::string& FileName, TBytePieces Pieces) { TPreparedFile(FileName, Pieces).Commit(); }

void WriteFileSafely(const std::string& FileName, std::span<const std::uint8_t> Bytes)
{
    const std::span<const std::uint8_t> pieces[] = {Bytes};
    WriteFileSafely(FileName, pieces);
}
