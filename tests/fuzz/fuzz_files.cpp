#include "fuzz_files.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzz {

namespace {

int MemoryFile()
{
    static const int fd = [] {
        const int f = memfd_create("fuzz-input", MFD_CLOEXEC);
        if (f < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
        return f;
    }();
    return fd;
}

void RemoveScratch();

}  // namespace

std::string InputFile(TBytes Input)
{
    const int fd = MemoryFile();
    if (ftruncate(fd, 0) != 0) throw std::system_error(errno, std::generic_category(), "ftruncate");
    std::size_t done = 0;
    while (done < Input.size()) {
        const ssize_t n = pwrite(fd, Input.data() + done, Input.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::system_error(errno, std::generic_category(), "pwrite");
        done += static_cast<std::size_t>(n);
    }
    // A name of the same file that any reader can open afresh; it is a regular file.
    return "/proc/self/fd/" + std::to_string(fd);
}

const std::string& ScratchFolder()
{
    // Never destroyed: the handler that removes the folder runs after static destructors would.
    static const std::string& folder = *new std::string([] {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path path = base / ("zanteva-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path);
        std::atexit(RemoveScratch);
        return path.string();
    }());
    return folder;
}

namespace {

void RemoveScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

}  // namespace fuzz
