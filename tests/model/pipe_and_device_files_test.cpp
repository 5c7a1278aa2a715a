// Names that lead to no file of data: a folder, a device, a named pipe. Every reader refuses them
// at once with the input/output error naming the file, and none of them waits for a pipe's
// writer, which would hang the program (the project list reads every picture of a folder).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "model/mask.h"
#include "platform/plain/bmp_file.h"
#include "platform/plain/errors.h"
#include "platform/plain/jpeg_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Opens the pipe's other end after a while when the reader is still waiting, so that a reader
// that blocks fails the test instead of hanging it.
class TPipeWatchdog {
public:
    explicit TPipeWatchdog(const fs::path& Pipe)
        : thread_([this, Pipe] {
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
              while (!done_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (done_) return;
              blocked_ = true;
              const int fd = open(Pipe.c_str(), O_RDWR | O_NONBLOCK);
              if (fd >= 0) close(fd);
          })
    {
    }
    ~TPipeWatchdog()
    {
        done_ = true;
        thread_.join();
    }
    bool Blocked() const { return blocked_; }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> blocked_{false};
    std::thread thread_;
};

TEST(PipeAndDeviceFiles, EveryReaderRefusesFoldersDevicesAndPipesAtOnce)
{
    const test_files::TTempFolder folder;
    fs::create_directory(folder / "složka");
    fs::create_symlink("/dev/zero", folder / "zařízení");
    ASSERT_EQ(mkfifo((folder / "roura").c_str(), 0600), 0);

    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> readers = {
        {"the mask file",
         [](const std::string& f) {
             TLayerList layers;
             TSchemeList schemes;
             TMask::CreateFromFile(f, layers, schemes);
         }},
        {"the project's picture",
         [](const std::string& f) {
             TBitmap24 picture;
             LoadBmpFile(f, picture);
         }},
        {"the photograph to import",
         [](const std::string& f) {
             TBitmap24 picture;
             LoadJpegFile(f, picture);
         }},
    };
    for (const auto& [reader, read] : readers)
        for (const char* name : {"složka", "zařízení", "roura"}) {
            SCOPED_TRACE(std::string(reader) + ": " + name);
            const std::string file = (folder / name).string();
            std::string message = "read";
            {
                const TPipeWatchdog watchdog(folder / "roura");
                try {
                    read(file);
                } catch (const EInOutError& e) {
                    message = e.what();
                }
                EXPECT_FALSE(watchdog.Blocked()) << "the reader waited for the pipe's writer";
            }
            EXPECT_NE(message.find("„" + file + "“ nelze otevřít"), std::string::npos) << message;
        }
}

}  // namespace
