#include "platform/jpeg_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/errors.h"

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
        // The frame claims 12.8 GB of pixels over a scan of six: refused once the scan runs out,
        // with only the first rows' memory ever touched.
        // (A machine with less memory refuses it when the pixels are allocated.)
        {"jpeg-claims-65500x65500.jpg", "(Corrupt JPEG data: premature end of data segment)", "se nevejde do paměti"},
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

TEST(JpegFile, TheSizeIsKnownBeforeThePixelsAreRead)
{
    TJpegReader reader(Bad + "jpeg-claims-65500x65500.jpg");
    EXPECT_EQ(reader.Width(), 65500);
    EXPECT_EQ(reader.Height(), 65500);
}

}  // namespace
