// Every file of every fuzz target's corpus (the seeds and each input that once broke a reader,
// named for what it found) through the same entry as the fuzzer, without it: a fault that was
// fixed cannot come back unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

namespace fuzz {
void PrintTo(const TTarget& Target, std::ostream* os) { *os << Target.Name; }
}  // namespace fuzz

namespace {

class CorpusReplay : public ::testing::TestWithParam<fuzz::TTarget> {};

std::vector<std::uint8_t> ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(CorpusReplay, EveryFileRunsCleanly)
{
    const fs::path folder = fs::path(CORPUS_DIR) / GetParam().Name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder << " is missing";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder << " holds no input";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::uint8_t> input = ReadAll(file);
        try {
            GetParam().Run(input);
        } catch (const fuzz::EFuzzFinding& e) {
            ADD_FAILURE() << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unexpected exception: " << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(fuzz::Targets),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
