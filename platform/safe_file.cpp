#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/errors.h"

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
    default: return "systémová chyba č. " + std::to_string(err);
    }
}

void ThrowCannotSave(const std::string& FileName, const std::string& Why)
{
    throw EInOutError("Soubor " + QuotedFileName(FileName) + " nelze uložit: " + Why + ".");
}

namespace {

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

// The temporary file of a save: removed again unless it became the saved file.
class TTempFile {
public:
    TTempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    ~TTempFile()
    {
        if (fd_ >= 0) close(fd_);
        if (!committed_) unlink(path_.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    const std::string& Path() const { return path_; }
    int Fd() const { return fd_; }
    int Close()
    {
        const int rc = close(fd_);
        fd_ = -1;
        return rc;
    }
    void Commit() { committed_ = true; }

private:
    std::string path_;
    int fd_;
    bool committed_ = false;
};

// Created with O_EXCL in the target's folder (so that the rename stays on one file system),
// with mode 0666 so that the umask applies as it does to any new file.
TTempFile CreateTemp(const std::string& target, const std::string& fileName)
{
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    const std::string prefix = (folder == "/" ? "" : folder) + "/.zanteva-" + std::to_string(getpid()) + "-";
    for (int attempt = 0;; ++attempt) {
        std::string path = prefix + std::to_string(counter++) + ".tmp";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return TTempFile(std::move(path), fd);
        if (errno != EEXIST || attempt >= 100)
            FailSaveErrno(fileName, "dočasný soubor ve složce " + QuotedFileName(folder) + " nelze vytvořit", errno);
    }
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// The old file is replaced only by a rename of a complete, synced new one.
void WriteFileSafely(const std::string& FileName, std::span<const std::uint8_t> Bytes)
{
    const std::string target = ReplacedPath(FileName);
    TTempFile temp = CreateTemp(target, FileName);
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Best effort: the replaced file keeps its permissions, and its owner where we may say so.
        fchmod(temp.Fd(), old.st_mode & 0777);
        if (fchown(temp.Fd(), old.st_uid, old.st_gid) != 0) {
            // Not ours to give away: the new file keeps our own owner.
        }
    }
    if (!WriteAll(temp.Fd(), Bytes)) FailSaveErrno(FileName, "zápis se nezdařil", errno);
    // A file system that cannot sync (EINVAL, ENOTSUP) has nothing to sync; any other failure
    // means the data may not be on the disk.
    if (fsync(temp.Fd()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)
        FailSaveErrno(FileName, "zápis na disk se nezdařil", errno);
    if (temp.Close() != 0) FailSaveErrno(FileName, "zápis se nezdařil", errno);
    if (rename(temp.Path().c_str(), target.c_str()) != 0)
        FailSaveErrno(FileName, "původní soubor nelze nahradit", errno);
    temp.Commit();
}
