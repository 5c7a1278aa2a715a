// The scheme list and its commands on the real main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest/QTest>

#include "platform/qt/list_box.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/main_window_fixture.h"
#include "support/modal_script.h"

namespace {

// Runs each test on a real main window over the global project, which starts with three layers.
// Scheme commands are called directly or through clicks on the list, and the questions they raise
// are answered from a queue filled beforehand.
class SchemesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        CreateMainWindow(1000, 700);
        Layers().resize(3);
        Layers()[1].Name = "Fasada";
        Layers()[2].Name = "Okna";
    }
    // The project is global and outlives the window, so a flag left set here could make a later
    // test see a change it never made.
    void TearDown() override
    {
        Main::Project.Modified = false;
        Main::Project.LayersEdited = false;
    }

    static TLayerList& Layers() { return Main::Project.Layers; }
    static TSchemeList& Schemes() { return Main::Project.Schemes; }

    // Fills the project's list and the list box together, because row n has to stand for scheme n.
    // It bypasses the form's commands, so no question is asked and the changed flag stays as it
    // was. The scheme keeps the layers as they are at this moment; later edits to the current list
    // don't reach it.
    void AddScheme(const std::string& name)
    {
        Schemes().push_back({name, Layers()});
        form->scheme->Add(FromCp1250(name));
    }
    // The click goes to the viewport because ItemRect gives the row in the viewport's coordinates.
    void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->scheme->viewport(), button, {}, form->scheme->ItemRect(row).center());
    }

    // Answers are used up in the order they were queued, and every question is recorded in asked,
    // so an empty asked proves that no dialog came up.
    TModalScript script;
};

}  // namespace

TEST_F(SchemesTest, SaveNewAppendsACopyAndKeepsTheSelection)
{
    AddScheme("Jaro");
    form->scheme->SetItemIndex(0);
    // One answer for each of the three calls below: a name, a cancel and an accepted empty name.
    // Only the first may add a scheme, which makes two with "Jaro".
    script.Answer(IDOK, QStringLiteral("Léto")).Answer(0).Answer(IDOK, QString());

    form->saveNewSchemeClick();
    form->saveNewSchemeClick();  // cancelled
    form->saveNewSchemeClick();  // an empty name

    ASSERT_EQ(Schemes().size(), 2u);
    EXPECT_EQ(Schemes()[1].Name, "L\xE9to");  // code page 1250
    EXPECT_EQ(Schemes()[1].SavedLayers, Layers());
    EXPECT_EQ(form->scheme->Items(), (QStringList{"Jaro", "Léto"}));
    EXPECT_EQ(form->scheme->ItemIndex(), 0);
    EXPECT_TRUE(Main::Project.Modified);
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Zadejte název schématu"));
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Název"));
    EXPECT_EQ(script.asked[0].value, QString());
}

TEST_F(SchemesTest, AClickAppliesAndAsksOnlyAfterTheLayerDialogStoredALayer)
{
    Layers()[1].PaintColor = 0x112233;
    AddScheme("Jaro");
    // The scheme holds 0x112233 and the current list 0x445566, so the colour alone tells which of
    // them is in force.
    Layers()[1].PaintColor = 0x445566;
    // Set by hand in place of the layer dialog; this flag decides whether a click asks first.
    Main::Project.LayersEdited = true;

    script.Answer(IDNO);
    ClickRow(0);
    EXPECT_EQ(Layers()[1].PaintColor, 0x445566);  // No changes nothing
    EXPECT_TRUE(Main::Project.LayersEdited);
    EXPECT_FALSE(Main::Project.Modified);
    EXPECT_EQ(form->scheme->ItemIndex(), 0);     // the row stays selected

    script.Answer(IDYES);
    ClickRow(0);
    EXPECT_EQ(Layers()[1].PaintColor, 0x112233);
    EXPECT_FALSE(Main::Project.LayersEdited);
    EXPECT_TRUE(Main::Project.Modified);

    // Changed directly, so LayersEdited stays false after the Yes above. The click then applies
    // the scheme with no answer queued, and the count of questions stays at two.
    Layers()[1].PaintColor = 0x445566;
    ClickRow(0);  // asks nothing the second time
    EXPECT_EQ(Layers()[1].PaintColor, 0x112233);
    ASSERT_EQ(script.asked.size(), 2u);
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Chcete použít dříve uložené schéma?"));
    EXPECT_EQ(script.asked[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(SchemesTest, OverwriteStoresTheWholeCurrentListWhateverItsLength)
{
    AddScheme("Jaro");  // three layers
    // Five current layers against three saved ones: the overwrite has to lengthen the saved list,
    // and after the later resize to three it has to shorten it again.
    Layers().resize(5);
    form->scheme->SetItemIndex(0);

    script.Answer(IDNO);
    form->overwriteSchemeClick();
    EXPECT_EQ(Schemes()[0].SavedLayers.size(), 3u);
    EXPECT_FALSE(Main::Project.Modified);

    script.Answer(IDYES);
    form->overwriteSchemeClick();
    EXPECT_EQ(Schemes()[0].SavedLayers.size(), 5u);
    Layers().resize(3);
    script.Answer(IDYES);
    form->overwriteSchemeClick();
    EXPECT_EQ(Schemes()[0].SavedLayers, Layers());
    EXPECT_EQ(Schemes()[0].Name, "Jaro");
    EXPECT_TRUE(Main::Project.Modified);
    EXPECT_EQ(script.asked.back().text, QStringLiteral("Chcete přepsat vybrané schéma?"));
}

TEST_F(SchemesTest, DeleteAndRenameActOnTheSelectedRowOfTwoOfOneName)
{
    AddScheme("Jaro");
    // The names are equal, so only the colour distinguishes the schemes: -1, the default, in the
    // first and 0x010203 in the second. A delete that searched by name would take the first and
    // leave 0x010203.
    Layers()[1].PaintColor = 0x010203;
    AddScheme("Jaro");
    form->scheme->SetItemIndex(1);

    script.Answer(IDYES);
    form->VintorImage19Click();
    ASSERT_EQ(Schemes().size(), 1u);
    EXPECT_EQ(Schemes()[0].SavedLayers[1].PaintColor, -1);  // the first one stays
    EXPECT_EQ(form->scheme->Count(), 1);
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Chcete smazat zvolené schéma?"));

    // Cleared so that the check after the cancelled rename sees only what that call did.
    Main::Project.Modified = false;
    form->scheme->SetItemIndex(0);
    script.Answer(0);  // cancelled: nothing changes, the changed flag included
    form->Pejmenovat1Click();
    EXPECT_EQ(Schemes()[0].Name, "Jaro");
    EXPECT_FALSE(Main::Project.Modified);
    EXPECT_EQ(script.asked.back().value, QStringLiteral("Jaro"));

    script.Answer(IDOK, QStringLiteral("Podzim"));
    form->Pejmenovat1Click();
    EXPECT_EQ(Schemes()[0].Name, "Podzim");
    EXPECT_EQ(form->scheme->Item(0), QStringLiteral("Podzim"));
    EXPECT_TRUE(Main::Project.Modified);
    script.Answer(IDNO);
    EXPECT_TRUE(form->FormClose());  // a renamed scheme asks whether to save
    EXPECT_EQ(script.asked.back().text, QStringLiteral("Chcete uložit změny?"));
}

TEST_F(SchemesTest, NothingSelectedDoesNothingAndSaysNothing)
{
    // Adding a row selects nothing, so each command below runs without a current scheme.
    AddScheme("Jaro");
    form->overwriteSchemeClick();
    form->VintorImage19Click();
    form->Pejmenovat1Click();
    form->schemeDblClick();
    EXPECT_EQ(Schemes().size(), 1u);
    EXPECT_FALSE(Main::Project.Modified);
    EXPECT_TRUE(script.asked.empty());
}

TEST_F(SchemesTest, ARightClickShowsTheMenuAndKeepsTheSelection)
{
    AddScheme("Jaro");
    AddScheme("Léto");
    form->scheme->SetItemIndex(0);
    ClickRow(1, Qt::RightButton);
    // The window system follows a right click with a context-menu event.
    const QPoint at = form->scheme->ItemRect(1).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, form->scheme->viewport()->mapToGlobal(at));
    // sendEvent returns only when the handler has finished, so the menu has to open without
    // waiting for a choice; otherwise the checks below would not be reached.
    QApplication::sendEvent(form->scheme->viewport(), &menuEvent);
    EXPECT_EQ(form->scheme->ItemIndex(), 0);
    EXPECT_TRUE(form->PopupMenu2->isVisible());
    EXPECT_EQ(form->PopupMenu2->actions().size(), 1);
    EXPECT_EQ(form->Pejmenovat1->text(), QStringLiteral("Přejmenovat"));
    form->PopupMenu2->hide();
}
