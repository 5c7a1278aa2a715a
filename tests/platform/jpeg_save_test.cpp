// The JPEG export's encoder against libjpeg-turbo's own cjpeg given the same parameters, and its
// failures, which must leave the file of that name as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/plain/errors.h"
#include "platform/plain/jpeg_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

using test_files::ReadBytes;
using test_files::TTempFolder;

// Smooth gradients with a fixed noise over them, so that the transform's rounding shows in the
// coefficients (a flat picture codes alike with every transform).
TBitmap24 TexturedPicture(int w, int h)
{
    TBitmap24 picture(w, h);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 27) - 16;
            std::uint8_t* p = picture.ScanLine(y) + 3 * x;
            p[0] = static_cast<std::uint8_t>(std::clamp(40 + 180 * x / std::max(w - 1, 1) + noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(200 - 150 * y / std::max(h - 1, 1) - noise, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(((x / 5 + y / 3) % 2) * 160 + 50 + noise, 0, 255));
        }
    return picture;
}

void WritePpm(const std::string& path, const TBitmap24& picture)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.Width() << " " << picture.Height() << "\n255\n";
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
            out.put(static_cast<char>(p[2])).put(static_cast<char>(p[1])).put(static_cast<char>(p[0]));
        }
}

std::string Cjpeg(const TTempFolder& folder, const TBitmap24& picture, const std::string& options)
{
    const std::string ppm = (folder / "vstup.ppm").string();
    const std::string out = (folder / "cjpeg.jpg").string();
    WritePpm(ppm, picture);
    const std::string command = "cjpeg " + options + " -outfile '" + out + "' '" + ppm + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << " (libjpeg-turbo-progs)";
    return ReadBytes(out);
}

// Where two files first differ, -1 when they are the same (a failure then prints a number, not
// two files of binary).
long FirstDifference(const std::string& a, const std::string& b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return ia == a.end() && ib == b.end() ? -1 : static_cast<long>(ia - a.begin());
}

// Pictures whose sides fill no whole block or row of blocks, and one that is a single pixel.
TEST(JpegSave, WritesWhatCjpegWritesWithTheExportsParameters)
{
    const std::vector<std::pair<int, int>> sizes = {{41, 29}, {1, 1}, {16, 17}, {300, 7}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TTempFolder folder;
        const TBitmap24 picture = TexturedPicture(w, h);
        const std::string ours = (folder / "export.jpg").string();
        SaveJpegFile(ours, picture);
        const std::string written = ReadBytes(ours);
        EXPECT_EQ(FirstDifference(written, Cjpeg(folder, picture, "-quality 90 -baseline -dct float")), -1);
        // The transform matters: the integer one codes this picture otherwise.
        if (w * h > 100) {
            EXPECT_NE(FirstDifference(written, Cjpeg(folder, picture, "-quality 90 -baseline -dct int")), -1);
        }
    }
}

TEST(JpegSave, ReplacesAnExistingFile)
{
    TTempFolder folder;
    const std::string path = (folder / "dum.jpg").string();
    test_files::WriteBytes(path, "stary obsah");
    SaveJpegFile(path, TexturedPicture(8, 8));
    EXPECT_EQ(ReadBytes(path).substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dum.jpg"});
}

// A picture that cannot be encoded, and a file that cannot be written: an error naming the
// file, the old file as it was, and no temporary file left.
TEST(JpegSave, AFailureLeavesTheOldFileAndNoOtherFile)
{
    struct TCase {
        const char* what;
        TBitmap24 picture;
        std::size_t sizeLimit;  // 0: none
        const char* says;
    };
    std::vector<TCase> cases;
    cases.push_back({"empty picture", TBitmap24(), 0, "obrázek JPEG nelze vytvořit (Empty JPEG image"});
    cases.push_back({"wider than JPEG allows", TBitmap24(65501, 1), 0, "obrázek JPEG nelze vytvořit (Maximum supported image dimension is 65500 pixels)"});
    cases.push_back({"disk full half way", TexturedPicture(400, 300), 2000, "soubor je příliš velký"});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTempFolder folder;
        const std::string path = (folder / "dum.jpg").string();
        test_files::WriteBytes(path, "stary obsah");
        std::string message;
        try {
            std::optional<TFileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            SaveJpegFile(path, c.picture);
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("„" + path + "“ nelze uložit"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(ReadBytes(path), "stary obsah");
        EXPECT_EQ(folder.Names(), std::set<std::string>{"dum.jpg"});
    }
}

TEST(JpegSave, AFolderThatIsNotThereIsAnError)
{
    TTempFolder folder;
    const std::string path = (folder / "chybí" / "dum.jpg").string();
    EXPECT_THROW(SaveJpegFile(path, TexturedPicture(8, 8)), EInOutError);
    EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
