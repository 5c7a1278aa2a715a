// The JPEG export of the main window, its file decoded again by libjpeg-turbo's own djpeg.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/cursor_outline.h"
#include "editor/renderer.h"
#include "editor/zoom.h"
#include "platform/bmp_file.h"
#include "platform/errors.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "support/file_size_limit.h"
#include "support/modal_script.h"
#include "support/temp_folder.h"

namespace {

using test_files::ReadBytes;
using test_files::TTempFolder;

constexpr TColor Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// What djpeg makes of a file: its pixels and what its trace says of the frame and the scans.
struct TDecoded {
    TBitmap24 Picture;
    std::string Trace;
    bool Says(const std::string& text) const { return Trace.find(text) != std::string::npos; }
    int Scans() const
    {
        int n = 0;
        for (std::size_t at = Trace.find("Start Of Scan"); at != std::string::npos; at = Trace.find("Start Of Scan", at + 1)) ++n;
        return n;
    }
};

TDecoded Djpeg(const TTempFolder& folder, const std::string& jpeg)
{
    const std::string bmp = (folder / "djpeg.bmp").string();
    const std::string log = (folder / "djpeg.log").string();
    const std::string command = "djpeg -verbose -bmp -outfile '" + bmp + "' '" + jpeg + "' 2>'" + log + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << " (libjpeg-turbo-progs)";
    TDecoded decoded;
    LoadBmpFile(bmp, decoded.Picture);
    decoded.Trace = ReadBytes(log);
    return decoded;
}

// The mean error over the three channels of the pixels of two pictures of one size, and the
// largest such mean of any 8 x 8 block: JPEG at quality 90 keeps the first near 1 and the
// second below 20 even where a flat mask colour meets the photograph; a cursor outline, a shifted
// or a zoomed picture give far more.
double MeanError(const TBitmap24& a, const TBitmap24& b)
{
    long sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < 3 * a.Width(); ++x) sum += std::abs(a.ScanLine(y)[x] - b.ScanLine(y)[x]);
    return static_cast<double>(sum) / (3.0 * a.Width() * a.Height());
}

double WorstBlockError(const TBitmap24& a, const TBitmap24& b)
{
    double worst = 0;
    for (int by = 0; by < a.Height(); by += 8)
        for (int bx = 0; bx < a.Width(); bx += 8) {
            long sum = 0, n = 0;
            for (int y = by; y < std::min(by + 8, a.Height()); ++y)
                for (int x = bx; x < std::min(bx + 8, a.Width()); ++x)
                    for (int c = 0; c < 3; ++c, ++n) sum += std::abs(a.ScanLine(y)[3 * x + c] - b.ScanLine(y)[3 * x + c]);
            worst = std::max(worst, static_cast<double>(sum) / static_cast<double>(n));
        }
    return worst;
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->FormCreate();
        form->resize(600, 500);
        form->show();  // the scroll box has its size and range only when shown
        Form1 = form.get();
    }
    void TearDown() override
    {
        Form1 = nullptr;
        Main::Project = TProject{};
        Main::Edit = TEditState{};
    }

    // A photograph of soft gradients, W x H, with a recoloured facade over its left part and a
    // window layer, shown in the mask view with its mask colour, over a block on the right.
    void OpenProject(int w, int h)
    {
        TProject& project = Main::Project;
        project.CurrentPicture = (folder / "dum.bmp").string();
        project.Photo.SetSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) project.Photo.SetPixel(x, y, Rgb(90 + 120 * x / w, 150 - 60 * y / h, 110 + (x + y) % 40));
        project.Mask = TMask::CreateBlank(w, h);
        project.Layers.resize(3);
        TLayer& facade = project.Layers[1];
        facade.Name = "Fasada";
        facade.PaintColor = Rgb(200, 170, 60);
        facade.RealColor = Rgb(150, 150, 150);
        facade.Hidden = false;
        facade.Selected = false;
        TLayer& windows = project.Layers[2];
        windows.Name = "Okna";
        windows.MaskColor = Rgb(20, 60, 230);
        windows.Selected = true;
        for (int y = 0; y < h; ++y) project.Mask->FillSpan(0, w / 2, y, 1);
        for (int y = h / 4; y < h / 2; ++y) project.Mask->FillSpan(3 * w / 4, w - 5, y, 2);
        form->SetDisplayPictureSize(w, h);
        form->UpdateWholePicture();
    }

    // The picture as the renderer draws it at full size in the view shown.
    TBitmap24 Rendered() const
    {
        const TProject& project = Main::Project;
        TBitmap24 picture(project.Photo.Width(), project.Photo.Height());
        RenderRegion({project.Photo, *project.Mask, project.Layers, 1.0f, form->MaskView()}, picture, 0, 0, 10000, 10000);
        return picture;
    }

    // A pencil outline of 16 x 16 display pixels at display point (X, Y).
    void ShowPencilOutline(int X, int Y)
    {
        Main::Edit.CurrentTool = TTool::Pencil;
        Main::Edit.PenWidth = 8;
        form->imageMouseMove(Qt::NoButton, Qt::NoModifier, X, Y);
        ASSERT_TRUE(Main::Edit.CursorShown);
    }

    void ZoomTo(float zoom)
    {
        while (Main::Edit.ZoomFactor < zoom) form->VintorImage9Click();
        while (Main::Edit.ZoomFactor > zoom) form->VintorImage10Click();
        ASSERT_EQ(Main::Edit.ZoomFactor, zoom);
    }

    std::string Exported(const std::string& name = "export.jpg") const { return (folder / name).string(); }

    TTempFolder folder;
    std::unique_ptr<TForm1> form;
};

// At every zoom and in both views: a baseline JPEG of the photograph's size with 2 x 2 chroma
// subsampling and one scan, within JPEG error of the picture the renderer draws at full size and
// without the cursor outline; afterwards the window shows the zoom it showed, the display
// picture exactly as it was, outline included.
TEST_F(ExportTest, WritesThePictureOfTheViewAtFullSizeWhateverTheZoom)
{
    struct TCase {
        float zoom;
        bool maskView;
    };
    const std::vector<TCase> cases = {{0.25f, false}, {0.5f, false}, {1.0f, false}, {2.0f, false}, {4.0f, false},
                                      {1.0f, true},   {0.25f, true}, {2.0f, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + (c.maskView ? ", mask view" : ", colour view"));
        OpenProject(201, 123);
        if (form->MaskView() != c.maskView) form->VintorImage13Click();
        ZoomTo(c.zoom);
        ShowPencilOutline(ZoomedSize(100, c.zoom), ZoomedSize(60, c.zoom));
        const TBitmap24 shown = form->image->Bitmap();

        TModalScript script;
        script.Answer(IDOK, Utf8ToQString(Exported()));
        form->SaveRecoloredPicture();

        const TDecoded decoded = Djpeg(folder, Exported());
        EXPECT_TRUE(decoded.Says("Start Of Frame 0xc0: width=201, height=123, components=3")) << decoded.Trace;
        EXPECT_TRUE(decoded.Says("Component 1: 2hx2v q=0") && decoded.Says("Component 2: 1hx1v q=1") &&
                    decoded.Says("Component 3: 1hx1v q=1"))
            << decoded.Trace;
        EXPECT_EQ(decoded.Scans(), 1);
        ASSERT_EQ(decoded.Picture.Width(), 201);
        ASSERT_EQ(decoded.Picture.Height(), 123);
        const TBitmap24 rendered = Rendered();
        EXPECT_LT(MeanError(decoded.Picture, rendered), 2.5);
        EXPECT_LT(WorstBlockError(decoded.Picture, rendered), 20.0);

        EXPECT_EQ(Main::Edit.ZoomFactor, c.zoom);
        EXPECT_EQ(form->image->Bitmap().Width(), ZoomedSize(201, c.zoom));
        EXPECT_EQ(form->image->Bitmap().Height(), ZoomedSize(123, c.zoom));
        EXPECT_TRUE(form->image->Bitmap() == shown);
        EXPECT_TRUE(Main::Edit.CursorShown);
    }
}

// The rounding of the display picture's size back from zoom 0.25: Round(250.25) x Round(200.25).
TEST_F(ExportTest, TheZoomedSizeComesBackRounded)
{
    OpenProject(1001, 801);
    ZoomTo(0.25f);
    TModalScript script;
    script.Answer(IDOK, Utf8ToQString(Exported()));
    form->SaveRecoloredPicture();
    EXPECT_EQ(form->image->Bitmap().Width(), 250);
    EXPECT_EQ(form->image->Bitmap().Height(), 200);
    EXPECT_TRUE(Djpeg(folder, Exported()).Says("width=1001, height=801"));
}

// The name as typed gets the default extension; a file of that name is replaced without a
// question; a cancelled dialog writes nothing.
TEST_F(ExportTest, TheChosenNameIsWrittenAndAnOldFileReplacedWithoutAQuestion)
{
    OpenProject(40, 30);
    test_files::WriteBytes(Exported("dum.jpg"), "stary obsah");
    {
        TModalScript script;
        script.Answer(IDOK, Utf8ToQString((folder / "dum").string()));
        form->SaveRecoloredPicture();
        EXPECT_EQ(script.asked.size(), 1u);
        ASSERT_FALSE(script.asked.empty());
        EXPECT_EQ(script.asked[0].text, QStringLiteral("Obrázky JPG (*.jpg)|*.jpg|Všechny soubory (*.*)|*.*"));
    }
    EXPECT_EQ(ReadBytes(Exported("dum.jpg")).substr(0, 2), "\xFF\xD8");
    EXPECT_FALSE(std::filesystem::exists(folder / "dum"));

    const auto before = folder.Snapshot();
    TModalScript script;
    script.Answer(0);
    form->SaveRecoloredPicture();
    EXPECT_EQ(folder.Snapshot(), before);
}

TEST_F(ExportTest, WithNoProjectOpenThereIsNothingToSave)
{
    TModalScript script;
    script.Answer(IDOK);
    form->SaveRecoloredPicture();
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, TModalRequest::Kind::MessageBox);
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Není co ukládat"));
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Chyba"));
    EXPECT_TRUE(folder.Names().empty());
}

// A write that fails half way, as on a full disk: the error comes out of the export, the old
// file and the folder are as they were, and the window is back at its zoom with the picture it
// showed.
TEST_F(ExportTest, AFailedWriteLeavesTheOldFileAndTheWindowAsTheyWere)
{
    OpenProject(401, 223);
    ZoomTo(2.0f);
    ShowPencilOutline(200, 120);
    form->ScrollBox1->horizontalScrollBar()->setValue(70);
    ASSERT_EQ(form->ScrollBox1->horizontalScrollBar()->value(), 70);
    const TBitmap24 shown = form->image->Bitmap();
    test_files::WriteBytes(Exported(), "stary obsah");
    const auto before = folder.Snapshot();

    TModalScript script;
    script.Answer(IDOK, Utf8ToQString(Exported()));
    std::string message;
    try {
        TFileSizeLimit full(1000);
        form->SaveRecoloredPicture();
    } catch (const EInOutError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("nelze uložit"), std::string::npos) << message;
    EXPECT_EQ(folder.Snapshot(), before);
    EXPECT_EQ(Main::Edit.ZoomFactor, 2.0f);
    EXPECT_TRUE(form->image->Bitmap() == shown);
    EXPECT_TRUE(Main::Edit.CursorShown);
    EXPECT_EQ(form->ScrollBox1->horizontalScrollBar()->value(), 70);
}

}  // namespace
