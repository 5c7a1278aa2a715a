#include "forms/pictures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTextStream>
#include <cmath>

#include "controls/vintor_image.h"

namespace {

struct TableRow {
    QString name;
    QSize size;
    QString kind;
};

// The picture table read independently of the generator: name, size and kind of each line.
const QVector<TableRow>& Table()
{
    static const QVector<TableRow> rows = [] {
        QVector<TableRow> out;
        QFile file(QStringLiteral(PICTURE_TABLE));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
            const QStringList f = line.split('\t');
            const QStringList wh = f.value(1).split('x');
            out.push_back({f.value(0), QSize(wh.value(0).toInt(), wh.value(1).toInt()), f.value(2)});
        }
        return out;
    }();
    return rows;
}

std::string Std(const QString& s) { return s.toStdString(); }

int Luma(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

TEST(FormPicturesTest, EveryPictureOfTheTableIsDrawnWithItsSize)
{
    ASSERT_GT(Table().size(), 0);
    QStringList tableNames;
    for (const TableRow& row : Table()) {
        SCOPED_TRACE(Std(row.name));
        tableNames << row.name;
        const QImage picture = FormPicture(row.name);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), row.size);
    }
    EXPECT_EQ(FormPictureNames(), tableNames);
}

TEST(FormPicturesTest, UnknownNamesGiveNullPictures)
{
    EXPECT_TRUE(FormPicture("main.VintorImage99.normal").isNull());
    EXPECT_TRUE(FormPicture("main.VintorImage1").isNull());  // a button has only its states
    EXPECT_TRUE(FormPicture("").isNull());
}

// The sizes the windows are laid out for.
TEST(FormPicturesTest, PicturesHaveTheSizesTheWindowsExpect)
{
    const struct {
        const char* name;
        int width, height;
    } cases[] = {
        {"main.VintorImage1.normal", 56, 52},  {"main.VintorImage1.fixed", 58, 44},
        {"main.VintorImage2.fixed", 58, 44},   {"main.VintorImage13.fixed", 58, 44},
        {"main.VintorImage18.hover", 56, 53},  {"main.VintorImage20.hover", 57, 52},
        {"main.VintorImage8.fixed", 26, 26},   {"main.VintorImage12.hover", 26, 26},
        {"main.VintorImage17.hover", 114, 18}, {"main.overwriteScheme.normal", 114, 18},
        {"main.Image1", 129, 24},              {"main.Image3", 54, 24},
        {"main.Image4", 2, 52},                {"main.Image5", 319, 52},
        {"main.Image6", 1, 87},                {"main.Image7", 1, 24},
        {"main.Image8", 1, 67},                {"main.ImageList2.3", 15, 15},
        {"splash.Image1", 460, 340},           {"layer.Image1", 1, 175},
        {"chooser.Image1", 1, 272},            {"overview.VintorImage3.hover", 170, 18},
        {"openlist.VintorImage2.hover", 125, 18}, {"openlist.Image8", 1, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormPicture(c.name).size(), QSize(c.width, c.height));
    }
}

TEST(FormPicturesTest, ButtonStates)
{
    int buttons = 0;
    for (const TableRow& row : Table()) {
        if (!row.name.endsWith(".normal")) continue;
        ++buttons;
        const QString stem = row.name.chopped(int(strlen("normal")));
        SCOPED_TRACE(Std(stem));
        const QImage hover = FormPicture(stem + "hover");
        ASSERT_FALSE(hover.isNull());
        EXPECT_EQ(hover.size(), FormPicture(row.name).size());
        EXPECT_NE(hover, FormPicture(row.name));
    }
    EXPECT_GT(buttons, 0);
    // The tool panel shows its chosen tool with the hover picture.
    for (int n : {3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        const QString stem = QStringLiteral("main.VintorImage%1.").arg(n);
        SCOPED_TRACE(Std(stem));
        EXPECT_EQ(FormPicture(stem + "fixed"), FormPicture(stem + "hover"));
    }
}

// A top-bar button carries a pictogram and a legible word: many colours, and dark text pixels in
// the band near its bottom.
TEST(FormPicturesTest, TopBarButtonsCarryTheirWords)
{
    for (const TableRow& row : Table()) {
        if (!row.kind.startsWith("bar.")) continue;
        SCOPED_TRACE(Std(row.name));
        const QImage picture = FormPicture(row.name);
        QSet<QRgb> colors;
        int darkInWordBand = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                colors.insert(c);
                if (y >= picture.height() - 18 && Luma(c) < 110) ++darkInWordBand;
            }
        EXPECT_GT(colors.size(), 40);
        EXPECT_GT(darkInWordBand, 20);
    }
}

// The painters read column 0 of a strip and draw whole rows; the top bar's strip is also shown
// stretched, so every column must be the same.
TEST(FormPicturesTest, StripsVaryOnlyFromRowToRow)
{
    for (const TableRow& row : Table()) {
        if (row.kind != "strip") continue;
        SCOPED_TRACE(Std(row.name));
        const QImage strip = FormPicture(row.name);
        QSet<QRgb> rows;
        for (int y = 0; y < strip.height(); ++y) {
            rows.insert(strip.pixel(0, y));
            for (int x = 1; x < strip.width(); ++x) EXPECT_EQ(strip.pixel(x, y), strip.pixel(0, y));
        }
        EXPECT_GT(rows.size(), 1);  // a gradient, not a flat fill
    }
}

// Pictures that stand on a painted band share its rows at their left edge, so no seam shows.
TEST(FormPicturesTest, PicturesOnBandsMatchTheBand)
{
    const struct {
        const char* picture;
        const char* strip;
    } cases[] = {
        {"main.Image5", "main.Image4"},        {"main.Image3", "main.Image7"},
        {"main.VintorImage1.normal", "main.Image4"}, {"catalogue.Image1", "catalogue.Image5"},
        {"catalogue.Image3", "catalogue.Image5"}, {"palette.Image1", "catalogue.Image5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const QImage picture = FormPicture(c.picture);
        const QImage strip = FormPicture(c.strip);
        ASSERT_EQ(picture.height(), strip.height());
        for (int y = 0; y < strip.height(); ++y) EXPECT_EQ(picture.pixel(0, y), strip.pixel(0, y)) << "row " << y;
    }
}

// The window colours are stored as 0x00BBGGRR; pictures meant to sit on a panel must be near its
// colour, not near the colour with red and blue swapped.
TEST(FormPicturesTest, BackgroundsFollowThePanelColors)
{
    const struct {
        const char* picture;
        unsigned panelBgr;
    } cases[] = {
        {"main.Image6", 0xD8BFA5}, {"main.Image8", 0xD8BFA5}, {"main.Image7", 0xE8C44B},
        {"main.Image1", 0x97CBFF}, {"main.Image2", 0x97CBFF}, {"main.Image4", 0xDADADA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const QImage picture = FormPicture(c.picture);
        double r = 0, g = 0, b = 0;
        const int n = picture.height();
        for (int y = 0; y < n; ++y) {
            const QRgb p = picture.pixel(0, y);
            r += qRed(p) / double(n);
            g += qGreen(p) / double(n);
            b += qBlue(p) / double(n);
        }
        const int pr = c.panelBgr & 0xFF, pg = (c.panelBgr >> 8) & 0xFF, pb = (c.panelBgr >> 16) & 0xFF;
        const double toPanel = std::hypot(r - pr, g - pg, b - pb);
        const double toSwapped = std::hypot(r - pb, g - pg, b - pr);
        EXPECT_LT(toPanel, 90);
        if (pr != pb) {
            EXPECT_LT(toPanel, toSwapped);
        }
    }
}

// The layer list draws its row icons over the row's own background.
TEST(FormPicturesTest, RowIconsAreTransparentAroundTheirFigure)
{
    for (int i = 0; i < 4; ++i) {
        const QImage icon = FormPicture(QStringLiteral("main.ImageList2.%1").arg(i));
        SCOPED_TRACE(i);
        ASSERT_TRUE(icon.hasAlphaChannel());
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(14, 14)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(7, 7)), 255);
    }
    EXPECT_NE(FormPicture("main.ImageList2.0"), FormPicture("main.ImageList2.1"));
    EXPECT_NE(FormPicture("main.ImageList2.2"), FormPicture("main.ImageList2.3"));
}

// A small stand-in for a window as its stored description leaves it before the pictures come.
struct FormFixture {
    FormFixture()
    {
        auto* bar = new QWidget(&form);
        open = Add<TVintorImage>(bar, "VintorImage1");
        open->setGeometry(25, 0, 10, 10);
        import = Add<TVintorImage>(bar, "VintorImage11");
        stranger = Add<TVintorImage>(&form, "NotInTheTable");
        title = Add<QLabel>(bar, "Image5");
        strip = Add<QLabel>(bar, "Image4");
        strip->setScaledContents(true);
        strip->setGeometry(0, 0, 25, 52);
        plain = Add<QLabel>(&form, "Label1");
        plain->setText("text");
    }
    template <class T>
    T* Add(QWidget* parent, const char* name)
    {
        auto* w = new T(parent);
        w->setObjectName(name);
        return w;
    }
    QWidget form;
    TVintorImage* open;
    TVintorImage* import;
    TVintorImage* stranger;
    QLabel* title;
    QLabel* strip;
    QLabel* plain;
};

TEST(FormPicturesTest, AssignGivesButtonsTheirStoredState)
{
    FormFixture f;
    AssignFormPictures(&f.form, "main");

    EXPECT_EQ(f.open->NormalPicture(), FormPicture("main.VintorImage1.normal"));
    EXPECT_EQ(f.open->OverPicture(), FormPicture("main.VintorImage1.hover"));
    EXPECT_EQ(f.open->FixedPicture(), FormPicture("main.VintorImage1.fixed"));
    EXPECT_EQ(f.open->Picture(), f.open->NormalPicture());
    EXPECT_EQ(f.open->size(), QSize(56, 52));
    EXPECT_EQ(f.open->pos(), QPoint(25, 0));
    EXPECT_TRUE(f.open->OverChange());
    EXPECT_FALSE(f.open->ShowFixedPicture());
    EXPECT_TRUE(f.import->FixedPicture().isNull());

    // The first move over it shows the hover picture, as on the window.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), f.open->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.open, &move);
    EXPECT_EQ(f.open->Picture(), FormPicture("main.VintorImage1.hover"));

    EXPECT_TRUE(f.stranger->NormalPicture().isNull());
    EXPECT_FALSE(f.stranger->OverChange());
}

TEST(FormPicturesTest, AssignGivesLabelsTheirPictures)
{
    FormFixture f;
    AssignFormPictures(&f.form, "main");

    EXPECT_EQ(f.title->pixmap().toImage().convertToFormat(QImage::Format_RGB888), FormPicture("main.Image5"));
    EXPECT_EQ(f.title->size(), QSize(319, 52));
    EXPECT_EQ(f.title->minimumSize(), f.title->maximumSize());
    // The bar's left end shows its strip stretched over its own width.
    EXPECT_FALSE(f.strip->pixmap().isNull());
    EXPECT_EQ(f.strip->size(), QSize(25, 52));
    EXPECT_TRUE(f.plain->pixmap().isNull());
    EXPECT_EQ(f.plain->text(), "text");
}

TEST(FormPicturesTest, AssignUsesTheNamedFormsPictures)
{
    FormFixture f;
    AssignFormPictures(&f.form, "layer");
    // The layer dialog also has a VintorImage1, its OK button; the main window's Image5 is not its.
    EXPECT_EQ(f.open->NormalPicture(), FormPicture("layer.VintorImage1.normal"));
    EXPECT_EQ(f.open->size(), QSize(114, 18));
    EXPECT_TRUE(f.title->pixmap().isNull());
    EXPECT_TRUE(f.import->NormalPicture().isNull());
}

}  // namespace
