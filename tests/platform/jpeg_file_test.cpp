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

std::string ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first frame header, of whatever coding: its height and width set.
std::string WithClaimedSize(std::string bytes, std::uint16_t width, std::uint16_t height)
{
    std::size_t sof = 0;
    while (!(bytes[sof] == '\xFF' && (bytes[sof + 1] == '\xC0' || bytes[sof + 1] == '\xC2' || bytes[sof + 1] == '\xC9')))
        ++sof;
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width);
    return bytes;
}

// An arithmetic-coded scan gives no bound of its own: its decoder supplies zeros where the data
// end, so the 209 bytes of a black 8 x 8 picture can claim any size. Claiming a picture of a few
// million pixels, they decode (what the zeros give after the black block); claiming 768 MB or
// 12 GB of pixels, they are refused before anything is allocated for them.
TEST(JpegFile, AnArithmeticCodedScanTooShortForMillionsOfPixelsIsRefused)
{
    const std::string black = ReadAll(Bad + "jpeg-arithmetic-claims-16000x16000.jpg");
    ASSERT_EQ(black.size(), 209u);
    struct TCase {
        std::uint16_t side;
        bool refused;
    };
    for (const TCase& c : {TCase{1500, false}, TCase{16000, true}, TCase{65500, true}}) {
        SCOPED_TRACE(c.side);
        const test_files::TTempFolder folder;
        const std::string file = (folder / "černý.jpg").string();
        test_files::WriteBytes(file, WithClaimedSize(black, c.side, c.side));
        TBitmap24 bitmap(1, 1);
        std::string message;
        std::size_t largest = 0;
        {
            const TAllocationProbe probe;
            try {
                LoadJpegFile(file, bitmap);
            } catch (const EInOutError& e) {
                message = e.what();
            }
            largest = probe.Largest();
        }
        if (c.refused) {
            const std::string size = std::to_string(c.side) + " × " + std::to_string(c.side);
            EXPECT_NE(message.find("(obrazová data jsou pro " + size + " bodů příliš krátká)"), std::string::npos) << message;
            EXPECT_LT(largest, 64u * 1024);
            EXPECT_EQ(bitmap.Width(), 1);
        } else {
            ASSERT_EQ(message, "");
            ASSERT_EQ(bitmap.Width(), c.side);
            EXPECT_EQ(bitmap.Pixel(0, 0), 0u);  // the black picture's own block
        }
    }
    // The files as they are, made by Debian's tools.
    for (const char* name : {"jpeg-arithmetic-claims-16000x16000.jpg", "jpeg-arithmetic-claims-65500x65500.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(TJpegReader{Bad + name}, EInOutError);
    }
}

// A header that claims far more pixels than its scan could code is refused before the picture
// is allocated: the largest allocation is the file's own bytes, for every kind of scan, however
// the picture is divided into blocks.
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
        {"arithmetic-41x29.jpg", 65000, 65000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.source);
        const test_files::TTempFolder folder;
        const std::string file = (folder / "obrovský.jpg").string();
        test_files::WriteBytes(file, WithClaimedSize(ReadAll(Pictures + c.source), c.width, c.height));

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
