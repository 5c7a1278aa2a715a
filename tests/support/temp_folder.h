#pragma once
// A temporary folder of a test's own, removed with everything in it, and whole-file reads and
// writes: what the tests of the file writers and readers share.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace test_files {

namespace fs = std::filesystem;

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = testing::TempDir() + "zanteva-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TTempFolder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& Path() const { return path_; }

    std::set<std::string> Names(const std::string& sub = "") const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_ / sub)) names.insert(entry.path().filename());
        return names;
    }

    // Every entry below the folder with what it holds, so that a failed save can be shown to
    // have changed nothing at all.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(path_)) {
            const std::string name = fs::relative(entry.path(), path_);
            if (entry.is_symlink())
                entries[name] = "link to " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                entries[name] = "folder";
            else if (!entry.is_regular_file())
                entries[name] = "not a regular file";  // a pipe or a device: reading it could block
            else {
                std::ifstream in(entry.path(), std::ios::binary);
                entries[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            }
        }
        return entries;
    }

private:
    fs::path path_;
};

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace test_files
