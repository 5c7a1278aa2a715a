#include "platform/qt/file_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "platform/qt/file_list.h"
#include "platform/qt/message_box.h"
#include "support/modal_script.h"

namespace {

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace

TEST(FileDialog, FilterPatternsIgnoreLetterCase)
{
    EXPECT_EQ(QtNameFilters(QStringLiteral("Obrázky (jpg)|*.jpg")), QStringLiteral("Obrázky (jpg) (*.[jJ][pP][gG])"));
    EXPECT_EQ(QtNameFilters(QStringLiteral("JPEG|*.jpg;*.jpeg|Vše|*")),
              QStringLiteral("JPEG (*.[jJ][pP][gG] *.[jJ][pP][eE][gG]);;Vše (*)"));
}

TEST(FileDialog, TestsAnswerItThroughTheModalHook)
{
    TModalScript script;
    script.Answer(IDOK, QStringLiteral("/home/jana/dum.jpg")).Answer(0);
    EXPECT_EQ(OpenPictureDialog(nullptr, QStringLiteral("Obrázky (jpg)|*.jpg")), QStringLiteral("/home/jana/dum.jpg"));
    EXPECT_EQ(OpenPictureDialog(nullptr, QStringLiteral("Obrázky (jpg)|*.jpg")), QString());
    ASSERT_EQ(script.asked.size(), 2u);
    EXPECT_EQ(script.asked[0].kind, TModalRequest::Kind::OpenDialog);
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Obrázky (jpg)|*.jpg"));
}

// The default extension goes onto a name typed without one; a cancelled dialog stays empty.
TEST(FileDialog, SaveDialogAppendsTheDefaultExtensionToANameWithoutOne)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"/home/jana/dum", "/home/jana/dum.jpg"},
        {"/home/jana/dum.jpg", "/home/jana/dum.jpg"},
        {"/home/jana/dum.JPEG", "/home/jana/dum.JPEG"},
        {"/home/jana/dům v.1", "/home/jana/dům v.1"},
        {"/home/jana.fotky/dum", "/home/jana.fotky/dum.jpg"},
        {"", ""},
    };
    const QString filter = QStringLiteral("Obrázky JPG (*.jpg)|*.jpg|Všechny soubory (*.*)|*.*");
    for (const auto& [typed, chosen] : cases) {
        SCOPED_TRACE(typed.toStdString());
        TModalScript script;
        script.Answer(typed.isEmpty() ? 0 : IDOK, typed);
        EXPECT_EQ(SaveFileDialog(nullptr, filter, QStringLiteral("jpg")), chosen);
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_EQ(script.asked[0].kind, TModalRequest::Kind::SaveDialog);
        EXPECT_EQ(script.asked[0].text, filter);
    }
}

// Files of every kind in one folder: only visible files whose name ends in .bmp in any letter
// case are listed, in Czech alphabetical order with letter case ignored (c before č, h before
// ch), and names that differ only in case in a fixed order.
TEST(FileList, ListsMatchingFilesInCzechOrderWithLetterCaseIgnored)
{
    QTemporaryDir folder;
    for (const char* name : {"Dům.BMP", "alfa.bmp", "Alfa.bmp", "Čáp.bmp", "cihla.bmp", "chata.bmp", "hrad.bmp",
                             "beta.Bmp", ".skrytý.bmp", "obraz.jpg", "dum.bmp.mask", "bez tečky", "zbmp"})
        Touch(folder.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("složka.bmp")));
    TFileListBox list;
    list.Directory = folder.path();
    list.Mask = QStringLiteral("*.bmp");
    list.Update();
    const QStringList expected = {"Alfa.bmp", "alfa.bmp", "beta.Bmp", "cihla.bmp", "Čáp.bmp", "Dům.BMP", "hrad.bmp", "chata.bmp"};
    EXPECT_EQ(list.Items(), expected);

    // Read anew each time; a folder that is gone gives an empty list.
    QFile::remove(folder.filePath(QStringLiteral("hrad.bmp")));
    list.Update();
    EXPECT_FALSE(list.Items().contains(QStringLiteral("hrad.bmp")));
    list.Directory = folder.filePath(QStringLiteral("chybí"));
    list.Update();
    EXPECT_EQ(list.Count(), 0);
}
