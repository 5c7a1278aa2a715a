// A catalogue file that the engine cannot read: garbage bytes, or a database of another on-disk
// version. The window says why in its error box, the program goes on with an empty catalogue,
// and the file stays as it was: the engine never repairs or rewrites what it could not open.
#include <functional>

#include "catalogue/windows/catalogue_fixture.h"
#include "platform/message_box.h"

using namespace catalogue_test;

namespace {

// The header page of a Firebird database: the on-disk structure's version is the 16-bit word
// at byte 18 (after the page's own 16-byte header and the page size), its high bit marking the
// engine's own numbering.
constexpr std::size_t OdsVersionAt = 18;

}  // namespace

TEST_F(CatalogueFormTest, AnUnreadableCatalogueIsReportedAndLeftAsItWas)
{
    struct TCase {
        const char* name;
        std::function<void(CatalogueFormTest&)> make;
        QString says;
    };
    const std::vector<TCase> cases = {
        {"garbage bytes",
         [](CatalogueFormTest& t) {
             std::string bytes;
             for (int i = 0; i < 64 * 1024; ++i) bytes += static_cast<char>((i * 7919) >> 3);
             test_files::WriteBytes(t.folder / "kvelo.dat", bytes);
         },
         QStringLiteral("not a valid database")},
        {"an empty file", [](CatalogueFormTest& t) { test_files::WriteBytes(t.folder / "kvelo.dat", ""); },
         QStringLiteral("kvelo.dat")},
        {"another on-disk version",
         [](CatalogueFormTest& t) {
             t.BuildCatalogue();
             std::string bytes = test_files::ReadBytes(t.folder / "kvelo.dat");
             bytes[OdsVersionAt] = 13;  // ODS 13, Firebird 4's, little-endian
             bytes[OdsVersionAt + 1] = static_cast<char>(0x80);
             test_files::WriteBytes(t.folder / "kvelo.dat", bytes);
         },
         QStringLiteral("unsupported on-disk structure")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "kvelo.dat");
        c.make(*this);
        const std::string before = test_files::ReadBytes(folder / "kvelo.dat");
        TModalScript script;
        script.Answer(IDOK);
        CreateForm();
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_EQ(script.asked[0].caption, QStringLiteral("Zanteva 1.2"));
        EXPECT_EQ(script.asked[0].flags, unsigned(MB_OK | MB_ICONERROR));
        EXPECT_TRUE(script.asked[0].text.contains(QStringLiteral("kvelo.dat"))) << script.asked[0].text.toStdString();
        EXPECT_TRUE(script.asked[0].text.contains(c.says)) << script.asked[0].text.toStdString();
        EXPECT_EQ(form->ListBoxFirmy->Count(), 0);
        EXPECT_EQ(form->ListBoxOdstiny->Count(), 0);
        EXPECT_FALSE(catalogue->IBDatabase1->Connected());
        form.reset();
        EXPECT_EQ(test_files::ReadBytes(folder / "kvelo.dat"), before);
    }
}
