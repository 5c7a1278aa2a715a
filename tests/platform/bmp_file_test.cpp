#include "platform/plain/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/plain/errors.h"
#include "support/temp_folder.h"

namespace {

using namespace test_files;
namespace fs = std::filesystem;

const std::string Pictures = std::string(TEST_DATA_DIR) + "/pictures/";
const std::string Bad = std::string(TEST_DATA_DIR) + "/bad/";

TBitmap24 Load(const std::string& path)
{
    TBitmap24 bitmap;
    LoadBmpFile(path, bitmap);
    return bitmap;
}

// The binary PPM that the test pictures were made from, written by ImageMagick.
TBitmap24 LoadPpm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    TBitmap24 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = in.get(), g = in.get(), b = in.get();
            bitmap.SetPixel(x, y, r | (g << 8) | (b << 16));
        }
    return bitmap;
}

int LargestDifference(const TBitmap24& a, const TBitmap24& b)
{
    int most = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width() * 3; ++x) most = std::max(most, std::abs(a.ScanLine(y)[x] - b.ScanLine(y)[x]));
    return most;
}

// Files that ImageMagick wrote in every layout the reader takes, each against a 24-bit
// picture of the same pixels that it did not read through the same code.
TEST(BmpFile, EveryDepthBecomesTwentyFourBits)
{
    struct TCase {
        const char* file;
        const char* reference;  // a PPM, or a 24-bit BMP of ImageMagick's
        int tolerance;
    };
    const std::vector<TCase> cases = {
        {"bmp-24.bmp", "piece-41x29.ppm", 0},
        {"bmp-24-top-down.bmp", "piece-41x29.ppm", 0},
        {"bmp-32-bitfields.bmp", "piece-41x29.ppm", 0},
        {"bmp-16-rgb565.bmp", "piece-41x29.ppm", 8},  // five or six bits a channel
        {"bmp-8-palette.bmp", "bmp-8-palette.ref.bmp", 0},
        {"bmp-1.bmp", "bmp-1.ref.bmp", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        const TBitmap24 picture = Load(Pictures + c.file);
        const std::string ref = c.reference;
        const TBitmap24 expected = ref.ends_with(".ppm") ? LoadPpm(Pictures + ref) : Load(Pictures + ref);
        ASSERT_EQ(picture.Width(), 41);
        ASSERT_EQ(picture.Height(), 29);
        EXPECT_LE(LargestDifference(picture, expected), c.tolerance);
        if (c.tolerance == 0) {
            EXPECT_TRUE(picture == expected);
        }
    }
}

TEST(BmpFile, BadFilesAreRefusedAndLeaveTheBitmap)
{
    struct TCase {
        const char* file;
        const char* says;
    };
    const std::vector<TCase> cases = {
        {"bmp-rows-cut.bmp", "obrazová data jsou neúplná"},
        {"bmp-header-cut.bmp", "soubor je neúplný"},
        {"bmp-pixels-past-the-end.bmp", "obrazová data jsou neúplná"},
        {"bmp-palette-cut.bmp", "paleta je neúplná"},
        {"bmp-12-bits-per-pixel.bmp", "12 bitů na bod"},
        {"bmp-no-signature.bmp", "není obrázek BMP"},
        {"bmp-rle8-compressed.bmp", "je komprimovaný obrázek BMP (způsob 1)"},
        {"bmp-wider-than-65535.bmp", "je příliš velký (70000 × 29 bodů)"},
        {"bmp-zero-width.bmp", "je prázdný"},
        {"jpeg-empty.jpg", "soubor je neúplný"},
        {"chybí.bmp", "nelze otevřít (soubor nebo složka neexistuje)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        TBitmap24 bitmap(2, 1);
        bitmap.SetPixel(1, 0, 0x123456);
        const TBitmap24 before = bitmap;
        std::string message;
        try {
            LoadBmpFile(Bad + c.file, bitmap);
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("„" + Bad + c.file + "“"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_TRUE(bitmap == before);
    }
}

// djpeg wrote the reference from the same pixels: our file is byte for byte the one an
// independent writer makes, header, bottom-up rows and padding included, but for the size of
// the pixel data, which djpeg leaves 0 (allowed for uncompressed files) and we fill in.
TEST(BmpFile, WrittenFileIsTheStandardLayout)
{
    const TBitmap24 pixels = Load(Pictures + "rgb-3x2.ref.bmp");
    const TTempFolder folder;
    SaveBmpFile(folder / "dům.bmp", pixels);
    std::string written = ReadBytes(folder / "dům.bmp");
    ASSERT_EQ(written.size(), 78u);
    EXPECT_EQ(written.substr(34, 4), std::string("\x18\0\0\0", 4));  // 2 rows of 12 bytes
    written.replace(34, 4, std::string(4, '\0'));
    EXPECT_EQ(written, ReadBytes(Pictures + "rgb-3x2.ref.bmp"));
}

TEST(BmpFile, WritingAndReadingKeepEveryPixelAtEveryPadding)
{
    const TTempFolder folder;
    for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE(width);
        TBitmap24 picture(width, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) picture.SetPixel(x, y, 0x010203 * (1 + x + 7 * y));
        SaveBmpFile(folder / "p.bmp", picture);
        EXPECT_EQ(ReadBytes(folder / "p.bmp").size(), 54 + 3 * picture.Stride());
        EXPECT_TRUE(Load(folder / "p.bmp") == picture);
    }
}

TEST(BmpFile, WriterRefusesWhatABmpFileCannotHold)
{
    const TTempFolder folder;
    struct TCase {
        const char* name;
        int width, height;
        const char* says;
    };
    const std::vector<TCase> cases = {
        {"an empty picture", 0, 0, "obrázek je prázdný"},
        // 40000 x 40000 x 3 bytes: the size fields of the file would wrap.
        {"more than 4 GB", 40000, 40000, "obrázek je pro soubor BMP příliš velký (nad 4 GB)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap24 picture;
        try {
            picture.SetSizeForOverwrite(c.width, c.height);  // never touched
        } catch (const std::bad_alloc&) {
            continue;  // a machine without that much address space cannot make the case
        }
        // Whole, and band by band (refused when it is finished, before anything is written).
        const std::vector<std::function<void()>> writers = {
            [&] { SaveBmpFile(folder / "p.bmp", picture); },
            [&] { TBmpFileWriter(folder / "p.bmp", c.width, c.height).Finish(picture); },
        };
        for (const auto& write : writers) {
            std::string message;
            try {
                write();
            } catch (const EInOutError& e) {
                message = e.what();
            }
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_TRUE(folder.Names().empty());
        }
    }
}

// Rows handed over band by band, faster than any disk takes them, of one row each (as a CMYK
// photograph is decoded) or of sixteen: the file is the one the whole-picture writer makes,
// the bands the thread was still writing included. A picture not handed over whole is refused.
TEST(BmpFile, ABandByBandWriterWritesTheWholeFile)
{
    const TTempFolder folder;
    TBitmap24 picture(1023, 700);  // 2 MB in bands of 256 kB, rows padded
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, static_cast<TColor>(x * 0x010203 + y * 0x030201));
    SaveBmpFile(folder / "whole.bmp", picture);
    for (const int band : {1, 16}) {
        SCOPED_TRACE(band);
        {
            TBmpFileWriter writer(folder / "p.bmp", picture.Width(), picture.Height());
            for (int y = 0; y < picture.Height(); y += band)
                writer.RowsReady(picture, y, std::min(band, picture.Height() - y));
            writer.Finish(picture).Commit();
        }
        EXPECT_TRUE(ReadBytes(folder / "p.bmp") == ReadBytes(folder / "whole.bmp"));
        fs::remove(folder / "p.bmp");
    }
    std::string message;
    try {
        TBmpFileWriter writer(folder / "p.bmp", picture.Width(), picture.Height());
        writer.RowsReady(picture, 0, picture.Height() - 1);
        writer.Finish(picture);
    } catch (const EInOutError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("p.bmp“ nelze uložit: obrázek není celý"), std::string::npos) << message;
    EXPECT_EQ(folder.Names(), std::set<std::string>{"whole.bmp"});
}

}  // namespace
