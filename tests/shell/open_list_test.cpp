// The project list window: its lists, rows, selection, choice, resize and delete.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPainter>
#include <QtTest/QTest>
#include <filesystem>

#include "platform/bmp_file.h"
#include "platform/message_box.h"
#include "platform/paint_box.h"
#include "platform/qt_text.h"
#include "project_fixture.h"
#include "shell/project_thumbnail.h"
#include "support/modal_script.h"

namespace {

namespace fs = std::filesystem;
using namespace test_files;

TEST(ProjectThumbnail, FitsIntoOneHundredEightyByNinetyAndNeverGrows)
{
    struct TCase {
        int w, h;
        TThumbnailSize expected;
    };
    // The tighter of the two limits sets the scale. 1024 x 768 is bound by the height, 1024 * 90 /
    // 768 = 120, and 1000 x 100 by the width, 100 * 180 / 1000 = 18. 181 x 91 gives 179, as 181 *
    // 90 / 91 is just above it. A picture of 1 x 65535 comes out 0 wide, so code that uses the
    // size must cope with an empty thumbnail.
    const std::vector<TCase> cases = {
        {1024, 768, {120, 90}}, {800, 600, {120, 90}}, {360, 90, {180, 45}},
        {1000, 100, {180, 18}}, {181, 91, {179, 90}},  {100, 50, {100, 50}},
        {180, 90, {180, 90}},   {1, 65535, {0, 90}},
    };
    for (const TCase& c : cases) EXPECT_EQ(ThumbnailSize(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

// Adds two ways to reach the rows: drawing one straight into an image, where single pixels can be
// checked without a shown window, and clicking at a row's place in the real window.
class OpenListTest : public ProjectFixture {
public:
    // Row `index` of a list drawn alone into a picture of its own, the row's rectangle at
    // (left, top) so that offsets from the rectangle show.
    QImage DrawRow(bool interior, int index, bool selected, int left = 7, int top = 3)
    {
        // With the default offsets the row covers columns 7 to 287 and rows 3 to 102, which leaves
        // a magenta margin on all four sides where painting outside the rectangle would show.
        QImage canvas(300, 110, QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        QPainter painter(&canvas);
        // A painter on an image does not take over the list's font, so it is set here to give the
        // texts their real widths.
        painter.setFont(list->ListBox1->font());
        const QRect rect(left, top, 281, 100);
        if (interior)
            list->ListBox2DrawItem(painter, index, rect, selected);
        else
            list->ListBox1DrawItem(painter, index, rect, selected);
        return canvas;
    }
    // Rows are 100 pixels high, so this is the middle of the row: row 2 gives y = 250. A row
    // number past the last one gives a point in the empty area below.
    QPoint RowPoint(int row) const { return QPoint(50, row * 100 + 50); }
    // Sent to the window, a double click arrives as the platform sends it: press, release,
    // double click, release.
    void DoubleClick(TListBox* rows, QPoint at)
    {
        // The event goes to the window, so the point is converted from the list's viewport to
        // window coordinates. The window has to be shown first, as it has no handle before.
        QTest::mouseDClick(list->windowHandle(), Qt::LeftButton, {}, rows->viewport()->mapTo(list.get(), at));
    }
};

// TColor keeps red in the lowest byte: 0x0000FF is pure red, and 0xFEFAEB is red 0xEB, green 0xFA,
// blue 0xFE.
QColor Rgb(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The leftmost column of x0..x1 in rows y0..y1 whose pixel differs from the background, -1
// when none does.
int FirstInk(const QImage& image, int x0, int x1, int y0, int y1, QColor background)
{
    // Columns form the outer loop, so the first hit is the leftmost one whichever row it lies in.
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (image.pixelColor(x, y) != background) return x;
    return -1;
}

TEST_F(OpenListTest, RowsShowTheThumbnailTheNameAndTheSize)
{
    MakeProject(TProjectFolder::Exteriors, "Velký.bmp", 1024, 768, 0x0000FF);
    MakeProject(TProjectFolder::Exteriors, "malý.bmp", 100, 50, 0x00FF00);
    list->FillProjectLists();
    // The order ignores letter case; by character codes the capital V would come before the small
    // m. The cases below rely on it, with index 0 being the small picture and index 1 the large
    // one.
    ASSERT_EQ(list->ListBox1->Items(), (QStringList{"malý.bmp", "Velký.bmp"}));
    const int L = 7, T = 3;
    struct TCase {
        int index;
        bool selected;
        int w, h;
        QColor photo;
        QColor background;
    };
    // The pairs cover both a shrunk and an unscaled thumbnail, and both backgrounds: 1024 x 768
    // becomes 120 x 90 in a plain row, and 100 x 50 keeps its size in a selected one.
    for (const TCase& c : {TCase{1, false, 120, 90, Qt::red, Rgb(0xFEFAEB)}, TCase{0, true, 100, 50, Qt::green, Rgb(0xC59F0A)}}) {
        SCOPED_TRACE(c.w);
        const QImage row = DrawRow(false, c.index, c.selected, L, T);
        // The thumbnail exactly at (L + 10, T + 5), right and bottom edges exclusive.
        EXPECT_EQ(row.pixelColor(L + 10, T + 5), c.photo);
        // For a width of 120 the last thumbnail column is L + 129 and L + 130 is background again,
        // so an error of one pixel in place or size fails one of these checks.
        EXPECT_EQ(row.pixelColor(L + 9 + c.w, T + 4 + c.h), c.photo);
        EXPECT_EQ(row.pixelColor(L + 10 + c.w, T + 5), c.background);
        EXPECT_EQ(row.pixelColor(L + 10, T + 5 + c.h), c.background);
        EXPECT_EQ(row.pixelColor(L + 9, T + 5), c.background);
        EXPECT_EQ(row.pixelColor(L, T), c.background);
        // The row is 281 x 100, so this is its last pixel; the row of pixels below it must still
        // be magenta.
        EXPECT_EQ(row.pixelColor(L + 280, T + 99), c.background);
        EXPECT_EQ(row.pixelColor(L, T + 100), QColor(Qt::magenta));
        // The texts start 10 pixels right of the thumbnail: name, width, height.
        const int x = L + 20 + c.w;
        // Each y is the top of a band of 13 pixel rows holding one line of text. The scan starts
        // right behind the thumbnail, so ink inside the 10 pixel gap is found and fails the lower
        // bound. The 3 pixels of slack allow for the blank space at the left of a letter.
        for (int y : {T + 25, T + 45, T + 60}) {
            const int ink = FirstInk(row, L + 10 + c.w, L + 280, y, y + 12, c.background);
            EXPECT_GE(ink, x) << y;
            EXPECT_LE(ink, x + 3) << y;
        }
    }
}

// A name longer than its row ends in an ellipsis short of the row's right edge.
TEST_F(OpenListTest, ALongNameEndsInAnEllipsis)
{
    MakeProject(TProjectFolder::Exteriors, "Rodinný dům se zahradou a garáží v Dolních Břežanech.bmp", 120, 90);
    MakeProject(TProjectFolder::Exteriors, "Chata.bmp", 120, 90);
    list->FillProjectLists();
    ASSERT_EQ(list->ListBox1->Count(), 2);
    const int L = 7, T = 3;
    const QColor background = Rgb(0xFEFAEB);
    // The last column with ink in the name's line.
    const auto lastInk = [&](const QImage& row) {
        // The scan runs on to the row's right edge without stopping at a hit, so the last match
        // wins. The result is relative to the row's left edge. It starts at 140, where the text
        // begins beside a thumbnail 120 wide.
        int last = -1;
        for (int x = L + 140; x < L + 281; ++x)
            for (int y = T + 25; y <= T + 37; ++y)
                if (row.pixelColor(x, y) != background) last = x - L;
        return last;
    };
    const int chata = lastInk(DrawRow(false, 0, false, L, T));
    const int longName = lastInk(DrawRow(false, 1, false, L, T));
    // The short name ends well before the edge, which shows that the scan measures the text and
    // not something drawn at the row's end.
    EXPECT_GT(chata, 150);
    EXPECT_LT(chata, 220);
    EXPECT_GT(longName, 260);  // the ellipsis
    // The row's last column is 280, so the cut name has to stop a few pixels before it.
    EXPECT_LT(longName, 278);
}

// The window opens centred over the main window, at the same place every time.
TEST_F(OpenListTest, OpensCentredOverTheMainWindowEveryTime)
{
    form->show();
    std::vector<QRect> places;
    for (int open = 0; open < 3; ++open) {
        // The callback is set up before ShowModal, which does not return until the window has
        // closed.
        WhenListShows([&] { places.push_back(list->geometry()); });
        list->FillProjectLists();
        list->ShowModal();
    }
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].center(), form->geometry().center());
    // Comparing with the first opening catches a window that drifts a little each time it is
    // centred.
    EXPECT_EQ(places[1], places[0]);
    EXPECT_EQ(places[2], places[0]);
}

// Opened while the catalogue window, which stays on top, is shown, the list opens above it; the
// next open without it opens as any window.
TEST_F(OpenListTest, OpensAboveAWindowThatStaysOnTop)
{
    form->show();
    QWidget catalogue(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    std::vector<bool> onTop;
    // The case with the catalogue comes first, so a stay-on-top flag left over from it would show
    // in the second opening.
    for (const bool shown : {true, false}) {
        catalogue.setVisible(shown);
        WhenListShows([&] { onTop.push_back(list->windowFlags().testFlag(Qt::WindowStaysOnTopHint)); });
        list->FillProjectLists();
        list->ShowModal();
    }
    EXPECT_EQ(onTop, (std::vector<bool>{true, false}));
}

// A listed file that is not a readable bitmap is drawn by its name alone, and is not read again
// on every repaint: only the next fill of the lists reads it anew.
TEST_F(OpenListTest, AnUnreadablePictureIsShownByItsNameAndReadOncePerFill)
{
    const std::string path = PathIn(TProjectFolder::Interiors, "rozbitý.bmp");
    WriteBytes(path, "not a bitmap");
    list->FillProjectLists();
    const QColor background = Rgb(0xFEFAEB);
    const QImage first = DrawRow(true, 0, false, 0, 0);
    EXPECT_EQ(first.pixelColor(10, 5), background);
    // With no picture the thumbnail counts as 0 wide, so the name starts at 10 + 0 + 10 = 20, with
    // the same 3 pixels of slack as for other rows.
    EXPECT_GE(FirstInk(first, 0, 280, 25, 37, background), 20);
    EXPECT_LE(FirstInk(first, 0, 280, 25, 37, background), 23);
    EXPECT_EQ(FirstInk(first, 0, 280, 45, 99, background), -1);  // no sizes

    SaveBmpFile(path, TBitmap24(30, 20));  // readable now, black
    // The file can now be read, yet the row is unchanged: the failed read is remembered until the
    // lists are filled again.
    EXPECT_TRUE(DrawRow(true, 0, false, 0, 0) == first);
    list->FillProjectLists();
    EXPECT_EQ(DrawRow(true, 0, false, 0, 0).pixelColor(10, 5), QColor(Qt::black));
}

TEST_F(OpenListTest, FillingReadsBothFoldersAnew)
{
    MakeProject(TProjectFolder::Exteriors, "Dům.BMP", 4, 2);
    MakeProject(TProjectFolder::Exteriors, "chata.bmp", 4, 2);
    MakeProject(TProjectFolder::Interiors, "Kuchyň.bmp", 4, 2);
    // Two bytes are no usable bitmap, but the fill goes by the file name and does not look inside.
    WriteBytes(PathIn(TProjectFolder::Exteriors, "bez masky.bmp"), "BM");  // listed without its mask file
    WriteBytes(PathIn(TProjectFolder::Exteriors, "fotka.jpg"), "");
    // No project: a writer's temporary file, a hidden picture, a mask file without its picture.
    WriteBytes(PathIn(TProjectFolder::Exteriors, ".zanteva-123-456-0.tmp"), "BM");
    WriteBytes(PathIn(TProjectFolder::Exteriors, ".skrytý.bmp"), "BM");
    WriteBytes(PathIn(TProjectFolder::Interiors, "osamělá.bmp.mask"), "");
    list->FillProjectLists();
    // Czech sorts "ch" as a letter of its own after h, so chata comes after Dům. Letter case does
    // not count, neither in the order nor in the .BMP ending.
    EXPECT_EQ(list->ListBox1->Items(), (QStringList{"bez masky.bmp", "Dům.BMP", "chata.bmp"}));
    EXPECT_EQ(list->FileListBox1.Items(), list->ListBox1->Items());
    EXPECT_EQ(list->ListBox2->Items(), QStringList{"Kuchyň.bmp"});

    // A selected row and a chosen project are set up so that the second fill has something to
    // clear; a row number kept from before could point at another project in the new list.
    list->ListBox1->SetItemIndex(1);
    list->SelectedProject = "left over";
    // The picture goes but its mask file stays, and a mask file alone is not listed, so the
    // interior list ends up empty.
    fs::remove(PathIn(TProjectFolder::Interiors, "Kuchyň.bmp"));
    MakeProject(TProjectFolder::Exteriors, "Altán.bmp", 4, 2);
    list->FillProjectLists();
    EXPECT_EQ(list->ListBox1->Items(), (QStringList{"Altán.bmp", "bez masky.bmp", "Dům.BMP", "chata.bmp"}));
    EXPECT_EQ(list->ListBox2->Count(), 0);
    EXPECT_EQ(list->ListBox1->ItemIndex(), -1);
    EXPECT_TRUE(list->SelectedProject.empty());
}

// Shown for real: clicks, double clicks and the menu command on the lists.
TEST_F(OpenListTest, SelectionAndChoice)
{
    MakeProject(TProjectFolder::Exteriors, "Dům.BMP", 4, 2);
    MakeProject(TProjectFolder::Exteriors, "zahrada.bmp", 4, 2);
    MakeProject(TProjectFolder::Interiors, "pokoj.bmp", 4, 2);
    struct TCase {
        const char* name;
        // The action receives the test as an argument, so the table's lambdas need no captures.
        std::function<void(OpenListTest&)> act;
        std::string chosen;  // empty: the window stays open, nothing chosen
    };
    const std::vector<TCase> cases = {
        {"a double click on a row chooses it, the name's letter case kept",
         [](OpenListTest& t) { t.DoubleClick(t.list->ListBox1, t.RowPoint(0)); },
         PathIn(TProjectFolder::Exteriors, "Dům.BMP")},
        {"a double click below the rows of a list without a selection does nothing",
         [](OpenListTest& t) { t.DoubleClick(t.list->ListBox2, t.RowPoint(2)); },
         ""},
        {"\"Vybrat projekt\" without a selection does nothing", [](OpenListTest& t) { t.list->Vybratprojekt1->trigger(); }, ""},
        {"\"Vybrat projekt\" takes the selected interior",
         [](OpenListTest& t) {
             QTest::mouseClick(t.list->ListBox2->viewport(), Qt::LeftButton, {}, t.RowPoint(0));
             t.list->Vybratprojekt1->trigger();
         },
         PathIn(TProjectFolder::Interiors, "pokoj.bmp")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool stayedOpen = false;
        // This runs inside ShowModal, within the same pass of the loop, so the references to the
        // case and to stayedOpen are still valid.
        WhenListShows([&] {
            c.act(*this);
            // Read straight after the action: a choice hides the window at once, while an action
            // without effect leaves it visible.
            stayedOpen = list->isVisible();
        });
        // Filling also clears the previous case's selection and chosen project, which the cases
        // without a selection depend on.
        list->FillProjectLists();
        const int result = list->ShowModal();
        EXPECT_EQ(list->SelectedProject, c.chosen);
        EXPECT_EQ(stayedOpen, c.chosen.empty());
        EXPECT_EQ(result, c.chosen.empty() ? QDialog::Rejected : QDialog::Accepted);
    }

    // At most one project is selected in the window.
    list->FillProjectLists();
    // Shown without ShowModal, so the test goes on and can click in one list and then the other.
    list->show();
    QTest::mouseClick(list->ListBox1->viewport(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(list->ListBox1->ItemIndex(), 1);
    QTest::mouseClick(list->ListBox2->viewport(), Qt::LeftButton, {}, RowPoint(0));
    EXPECT_EQ(list->ListBox2->ItemIndex(), 0);
    // Selecting a row in one list clears the other. The menu commands need this, as they find the
    // project through the selection.
    EXPECT_EQ(list->ListBox1->ItemIndex(), -1);
    QTest::mouseClick(list->ListBox1->viewport(), Qt::LeftButton, {}, RowPoint(0));
    EXPECT_EQ(list->ListBox1->ItemIndex(), 0);
    EXPECT_EQ(list->ListBox2->ItemIndex(), -1);
    list->hide();
}

TEST_F(OpenListTest, PopupMenuOfBothLists)
{
    QStringList texts;
    // A separator has no text of its own, so it is written as "-" to make its place in the menu
    // visible.
    for (const QAction* a : list->PopupMenu1->actions()) texts << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(texts, (QStringList{"Vybrat projekt", "-", "Smazat projekt"}));
    // Both lists share one menu object, so a command cannot tell from the menu which list was
    // meant.
    EXPECT_EQ(list->ListBox1->PopupMenu, list->PopupMenu1);
    EXPECT_EQ(list->ListBox2->PopupMenu, list->PopupMenu1);
    EXPECT_EQ(list->ListBox1->toolTip(), QStringLiteral("Dvojklikem vyber projekt"));
    EXPECT_EQ(list->ListBox2->toolTip(), QStringLiteral("Dvojklikem vyber projekt"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Seznam vytvořených projektů"));
}

TEST_F(OpenListTest, DeletingAProject)
{
    struct TCase {
        const char* name;
        bool interior;
        bool select;
        bool isOpen;
        std::vector<int> answers;
        QStringList captions;
        bool deleted;
    };
    const std::vector<TCase> cases = {
        {"confirmed: the picture and its mask file go", false, true, false, {IDYES}, {"Potvrzení"}, true},
        {"confirmed in the interior list", true, true, false, {IDYES}, {"Potvrzení"}, true},
        {"not confirmed: both stay", false, true, false, {IDNO}, {"Potvrzení"}, false},
        {"the open project is refused without a question", false, true, true, {IDOK}, {"Chyba"}, false},
        {"no selected row: nothing asked", false, false, false, {}, {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp for the first case and will run TearDown after the
        // last, so this order keeps the two paired and gives each case fresh folders.
        TearDown();
        SetUp();
        const TProjectFolder folder = c.interior ? TProjectFolder::Interiors : TProjectFolder::Exteriors;
        // Dům sorts before jiný, so the doomed project is row 0, the row selected below.
        const std::string doomed = MakeProject(folder, "Dům.bmp", 4, 2);
        const std::string kept = MakeProject(folder, "jiný.bmp", 4, 2);
        if (c.isOpen) form->OpenProject(doomed);
        list->FillProjectLists();
        TListBox* rows = c.interior ? list->ListBox2 : list->ListBox1;
        if (c.select) rows->SetItemIndex(0);
        TModalScript script;
        for (int a : c.answers) script.Answer(a);
        list->Smazatprojekt1->trigger();
        QStringList captions;
        for (const TModalRequest& r : script.asked) captions << r.caption;
        EXPECT_EQ(captions, c.captions);
        // The open project is refused with a plain message, so the answer there is IDOK. In the
        // other cases the question names the project without its .bmp ending.
        if (!script.asked.empty() && c.isOpen)
            EXPECT_EQ(script.asked[0].text, QStringLiteral("Otevřený projekt nelze smazat."));
        else if (!script.asked.empty()) {
            EXPECT_EQ(script.asked[0].text, QStringLiteral("Opravdu chcete smazat projekt „Dům“?"));
            EXPECT_EQ(script.asked[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        }
        // Picture and mask file have to go or stay together, and the neighbouring project must
        // keep both of its files.
        EXPECT_EQ(fs::exists(doomed), !c.deleted);
        EXPECT_EQ(fs::exists(doomed + ".mask"), !c.deleted);
        EXPECT_TRUE(fs::exists(kept) && fs::exists(kept + ".mask"));
        // The list follows the deletion without another fill: two rows become one.
        EXPECT_EQ(rows->Count(), c.deleted ? 1 : 2);
    }
}

TEST_F(OpenListTest, ResizeFollowsTheWindowsWidthAndHeight)
{
    EXPECT_EQ(list->size(), QSize(582, 517));
    list->show();
    list->resize(800, 600);
    struct TCase {
        QWidget* widget;
        QRect geometry;
    };
    // The window grew from 517 to 600, and those 83 pixels go to the lists' heights and to the
    // tops of the items below them. The width of 800 is shared by two lists of 390. In the
    // buttons' positions 195 is half a list and 62 half of the button's 125, which gives 133 on
    // the left and 405 + 133 = 538 on the right.
    const std::vector<TCase> cases = {
        {list->ListBox1, {8, 61, 390, 393 + 83}},      {list->Shape1, {7, 60, 392, 395 + 83}},
        {list->ListBox2, {405, 61, 390, 393 + 83}},    {list->Shape2, {404, 60, 392, 395 + 83}},
        {list->VintorImage1, {195 - 62, 480 + 83, 125, 18}}, {list->VintorImage2, {405 + 195 - 62, 480 + 83, 125, 18}},
        {list->PaintBox2, {0, 0, 800, 52}},           {list->PaintBox3, {0, 467 + 83, 800, 50}},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.widget->geometry(), c.geometry) << c.widget->objectName().toStdString();
    list->hide();
}

TEST_F(OpenListTest, StripPaintersPaintTheirRows)
{
    struct TCase {
        int (TOpenList::*paint)(TPaintBox*, QPainter&);
        TPaintBox* box;
        QLabel* strip;
        int rows;
    };
    for (const TCase& c : {TCase{&TOpenList::PaintBox2Paint, list->PaintBox2, list->Image4, 52},
                           TCase{&TOpenList::PaintBox3Paint, list->PaintBox3, list->Image8, 50}}) {
        const QImage strip = c.strip->pixmap().toImage();
        ASSERT_EQ(strip.height(), c.rows);
        // The canvas is not filled, so its pixels are undefined until painted, and the checks stay
        // within the painted rows.
        QImage canvas(list->width(), c.rows, QImage::Format_RGB32);
        QPainter painter(&canvas);
        EXPECT_EQ(((*list).*c.paint)(c.box, painter), c.rows);
        painter.end();
        // The last column of the first and last row shows that the strip is repeated over the
        // window's full width and the full height.
        for (int row : {0, c.rows - 1}) EXPECT_EQ(canvas.pixelColor(list->width() - 1, row), strip.pixelColor(0, row));
    }
}

}  // namespace
