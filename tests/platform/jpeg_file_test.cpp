#include "platform/jpeg_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/allocation_probe.h"
#include "platform/bmp_file.h"
#include "platform/errors.h"
#include "support/temp_folder.h"

namespace {

const std::string Pictures = std::string(TEST_DATA_DIR) + "/pictures/";
const std::string Bad = std::string(TEST_DATA_DIR) + "/bad/";

// Files that cjpeg wrote, of every kind a camera or editor hands over, each against djpeg's
// decode with the floating-point transform (block smoothing is libjpeg's default there too).
TEST(JpegFile, EveryKindDecodesAsDjpegDecodesIt)
{
    const std::vector<const char*> cases = {
        "rgb-3x2",                // no chroma subsampling, the six pixels of the smallest import
        "baseline-41x29",         // 4:2:0 with sides that do not fill the blocks
        "progressive-41x29",
        "arithmetic-41x29",
        "rgbspace-41x29",         // stored as RGB, not YCbCr
        "grey-41x29",             // one channel; djpeg's reference is an 8-bit palette BMP
    };
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        TBitmap24 decoded;
        LoadJpegFile(Pictures + name + ".jpg", decoded);
        TBitmap24 expected;
        LoadBmpFile(Pictures + name + ".ref.bmp", expected);
        EXPECT_EQ(decoded.Width(), expected.Width());
        EXPECT_EQ(decoded.Height(), expected.Height());
        EXPECT_TRUE(decoded == expected);
    }
}

// ImageMagick's CMYK file of four flat areas (Adobe's inverted inks): each area comes back in
// the colour it was made from, within what the round trip through CMYK and JPEG costs.
TEST(JpegFile, CmykBecomesTheColoursItWasMadeFrom)
{
    TBitmap24 decoded;
    LoadJpegFile(Pictures + "cmyk-16x8.jpg", decoded);
    ASSERT_EQ(decoded.Width(), 16);
    ASSERT_EQ(decoded.Height(), 8);
    struct TArea {
        int x, y;
        TColor colour;  // 0x00BBGGRR
    };
    for (const TArea& a : {TArea{2, 1, 0x2030C0}, TArea{2, 6, 0xA06020}, TArea{12, 4, 0xB0E0F0}}) {
        const TColor got = decoded.Pixel(a.x, a.y);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR((got >> shift) & 0xFF, (a.colour >> shift) & 0xFF, 6) << a.x << "," << a.y;
    }
}

// libjpeg would end the process, or go on with made-up grey; each comes back as an error that
// names the file, and the bitmap is left as it was.
TEST(JpegFile, DamagedFilesAreRefusedAndLeaveTheBitmap)
{
    struct TCase {
        const char* file;
        const char* says;
        const char* orSays = nullptr;
    };
    const std::vector<TCase> cases = {
        {"jpeg-truncated.jpg", "(Premature end of JPEG file)"},
        {"jpeg-progressive-truncated.jpg", "(Premature end of JPEG file)"},
        {"jpeg-marker-inside-scan.jpg", "Corrupt JPEG data"},
        {"jpeg-text-file.jpg", "(Not a JPEG file: starts with 0x54 0x6f)"},
        {"jpeg-empty.jpg", "není čitelný obrázek JPEG"},
        // The frame claims 12.8 GB of pixels over a scan of six.
        {"jpeg-claims-65500x65500.jpg", "(obrazová data jsou pro 65500 × 65500 bodů příliš krátká)"},
        {"chybí.jpg", "nelze otevřít (soubor nebo složka neexistuje)"},
        {"bmp-rows-cut.bmp", "(Not a JPEG file: starts with 0x42 0x4d)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        TBitmap24 bitmap(1, 1);
        bitmap.SetPixel(0, 0, 0xABCDEF);
        std::string message;
        try {
            LoadJpegFile(Bad + c.file, bitmap);
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("„" + Bad + c.file + "“"), std::string::npos) << message;
        EXPECT_TRUE(message.find(c.says) != std::string::npos ||
                    (c.orSays && message.find(c.orSays) != std::string::npos))
            << message;
        EXPECT_EQ(bitmap.Width(), 1);
        EXPECT_EQ(bitmap.Pixel(0, 0), 0xABCDEF);
    }
}

// An arithmetic-coded scan gives no bound on the picture's size (its decoder fills missing data
// with zeros), so the same claim passes the header; the size is known before any pixel is read.
TEST(JpegFile, TheSizeIsKnownBeforeThePixelsAreRead)
{
    TJpegReader reader(Bad + "jpeg-arithmetic-claims-65500x65500.jpg");
    EXPECT_EQ(reader.Width(), 65500);
    EXPECT_EQ(reader.Height(), 65500);
}

// A header that claims far more pixels than its scan could code is refused before the picture
// is allocated: the largest allocation is the file's own bytes, for every kind of scan the bound
// holds for, however the picture is divided into blocks.
TEST(JpegFile, AHeaderClaimingMoreThanItsScanHoldsIsRefusedBeforeAnyLargeAllocation)
{
    struct TCase {
        const char* source;
        std::uint16_t width, height;
    };
    const std::vector<TCase> cases = {
        {"rgb-3x2.jpg", 65500, 65500},           // baseline, no subsampling
        {"baseline-41x29.jpg", 65000, 65000},    // chroma halved both ways: 16 x 16 MCUs
        {"progressive-41x29.jpg", 65000, 300},   // the first scan holds DC only
        {"grey-41x29.jpg", 40000, 20000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.source);
        std::ifstream in(Pictures + c.source, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The first frame header, baseline or progressive: its height and width.
        std::size_t sof = 0;
        while (!(bytes[sof] == '\xFF' && (bytes[sof + 1] == '\xC0' || bytes[sof + 1] == '\xC2'))) ++sof;
        bytes[sof + 5] = static_cast<char>(c.height >> 8);
        bytes[sof + 6] = static_cast<char>(c.height);
        bytes[sof + 7] = static_cast<char>(c.width >> 8);
        bytes[sof + 8] = static_cast<char>(c.width);
        const test_files::TTempFolder folder;
        const std::string file = (folder / "obrovský.jpg").string();
        test_files::WriteBytes(file, bytes);

        std::string message;
        std::size_t largest = 0;
        TBitmap24 bitmap(1, 1);
        {
            const TAllocationProbe probe;
            try {
                LoadJpegFile(file, bitmap);
            } catch (const EInOutError& e) {
                message = e.what();
            }
            largest = probe.Largest();
        }
        EXPECT_NE(message.find("příliš krátká"), std::string::npos) << message;
        EXPECT_LT(largest, 64u * 1024);
        EXPECT_EQ(bitmap.Width(), 1);
    }
}

}  // namespace
