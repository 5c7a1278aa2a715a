/*
 * Plays a user of the layer dialog with Qt mouse and key events, then compares what OK, Cancel or
 * a refusal leaves behind in the open project, the list box, the saved schemes and the mask. A
 * test opens a small project, opens the dialog for a new layer or an existing row, types a name
 * and ends it with one of the two buttons. Message boxes and colour dialogs are answered by a
 * TModalScript, which has to exist before the action that asks. The windows and the project are
 * reached through globals, so a case that needs a fresh start runs the fixture's SetUp again.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QtTest/QTest>

#include "controls/vintor_image.h"
#include "layer_fixture.h"
#include "model/layer_commands.h"
#include "platform/message_box.h"
#include "platform/qt_color.h"
#include "shell/startup.h"
#include "support/modal_script.h"

namespace {

// Types text into a widget as key presses that carry it, one character each (QTest's own
// typing takes ASCII only).
void TypeText(QWidget* widget, const QString& text)
{
    // The key code says nothing, so the widget can go only by the text each event carries. One
    // event per character lets the name box take or refuse each letter separately, as the test
    // with a Cyrillic letter needs.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The name is in code page 1250 bytes, as the layers store it; OpenProject turns it into a QString
// for the list.
const std::string O = OriginalLayerName;
const QString kDuplicate = QStringLiteral("Vrstva téhož jména již v seznamu existuje.");

// The gestures shared by the tests below. They go through the widgets and do not call the
// handlers, so focus, the row hit and the key handling are tested as well.
class LayerFormTest : public LayerWindowTest {
protected:
    void NewLayer() { QTest::mouseClick(form->VintorImage16, Qt::LeftButton, {}, QPoint(5, 5)); }

    void EditLayer(int row)
    {
        // The click selects the row and the double click opens its record. Both land at x = 100,
        // clear of the eye (x = 10) and the padlock (x = 30), so opening a layer does not switch
        // either of them.
        ClickRow(row, 100);
        QTest::mouseDClick(form->ListBox2->viewport(), Qt::LeftButton, {}, QPoint(100, row * LayerRowHeight + 13));
    }

    void TypeName(const QString& name)
    {
        // Emptying the box first makes the new text replace the old name. With an empty string no
        // key follows the Delete, which is how a test gets an empty name.
        dialog->lName->selectAll();
        QTest::keyClick(dialog->lName, Qt::Key_Delete);
        TypeText(dialog->lName, name);
    }

    void Ok() { QTest::mouseClick(dialog->VintorImage1, Qt::LeftButton, {}, QPoint(5, 5)); }
    void Cancel() { QTest::mouseClick(dialog->VintorImage2, Qt::LeftButton, {}, QPoint(5, 5)); }

    // The dialog is over and the measure with it.
    void ExpectEnded()
    {
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(Main::Project.PickingWallColor);
        EXPECT_EQ(form->image->cursor().shape(), Qt::CrossCursor);
        // This proves something only if a step was pushed before the dialog ended; that is why
        // several tests call PushUndoStep first.
        EXPECT_TRUE(Main::Edit.Undo.Empty());
    }

    std::vector<std::string> LayerNames() const
    {
        // The names come in the order of the records and as stored bytes, so they compare directly
        // with literals in code page 1250.
        std::vector<std::string> names;
        for (const TLayer& l : Main::Project.Layers) names.push_back(l.Name);
        return names;
    }
};

}  // namespace

TEST_F(LayerFormTest, TheFirstNewLayerGetsItsColoursAndBecomesTheSelectedLastRow)
{
    OpenProject({O});
    // A step to lose: ExpectEnded then shows that OK emptied the undo list.
    PushUndoStep(Main::Project, Main::Edit);
    NewLayer();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vlastnosti vrstvy"));
    EXPECT_EQ(dialog->lName->text(), QString());
    EXPECT_EQ(dialog->realColor->Color(), 0xD0D0D0);
    // A TColor keeps red in its lowest byte, so this is red 93, green 170, blue 70. The number is
    // written out here once; the other checks rely on DefaultMaskColor.
    EXPECT_EQ(dialog->maskColor->Color(), 93 + 256 * 170 + 65536 * 70);
    EXPECT_TRUE(Main::Project.PickingWallColor);
    EXPECT_EQ(form->image->cursor().shape(), Qt::PointingHandCursor);

    TypeName(QStringLiteral("Fasáda"));
    QTest::keyClick(dialog->lName, Qt::Key_Return);  // Enter acts as OK

    ExpectEnded();
    ASSERT_EQ(Main::Project.Layers.size(), 2u);
    const TLayer& added = Main::Project.Layers[1];
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the "da" would be read as part of \xE1.
    EXPECT_EQ(added.Name, "Fas\xE1" "da");
    EXPECT_EQ(added.RealColor, 0xD0D0D0);
    EXPECT_EQ(added.MaskColor, DefaultMaskColor(1));
    // The rest of the default record: shown in both views' senses, no shade, no lock.
    EXPECT_TRUE(added.Selected && added.Hidden);
    // For the paint colour and the shade, -1 means that none is set.
    EXPECT_EQ(added.PaintColor, -1);
    EXPECT_EQ(added.OdstinId, -1);
    EXPECT_FALSE(added.Locked || added.Subordinate);
    EXPECT_EQ(form->ListBox2->Items(), (QStringList{QStringLiteral("Originál"), QStringLiteral("Fasáda")}));
    EXPECT_EQ(form->ListBox2->ItemIndex(), 1);
    EXPECT_TRUE(Main::Project.Modified);
    EXPECT_TRUE(Main::Project.LayersEdited);
}

TEST_F(LayerFormTest, PressingNewLayerAgainStartsOverForTheSameIndex)
{
    OpenProject({O, "Fasada"});
    NewLayer();
    TypeName(QStringLiteral("Okna"));
    // Neither this colour nor the typed name may survive the second press. The list still has two
    // rows, so the new layer would again get index 2 and the default colour that goes with it.
    dialog->maskColor->SetColor(0x010203);
    NewLayer();
    EXPECT_EQ(dialog->lName->text(), QString());
    EXPECT_EQ(dialog->maskColor->Color(), DefaultMaskColor(2));
    EXPECT_EQ(dialog->EditedLayerIndex, NewLayerIndex);
}

TEST_F(LayerFormTest, NamesAreUniqueExactlyAndCaseSensitively)
{
    struct Case {
        const char* name;
        int edited;  // row, or -1 for a new layer
        QString typed;
        bool refused;
    };
    // Names are compared byte for byte: "OKNA" passes beside "Okna". The last case needs the
    // edited row left out of the comparison, or a layer could never be confirmed under its own
    // name.
    const std::vector<Case> cases = {
        {"a new layer named Originál", -1, QStringLiteral("Originál"), true},
        {"a new layer named originál", -1, QStringLiteral("originál"), false},
        {"a new layer named after another", -1, QStringLiteral("Okna"), true},
        {"a new layer differing in case", -1, QStringLiteral("OKNA"), false},
        {"renaming to another layer's name", 1, QStringLiteral("Okna"), true},
        {"renaming to Originál", 2, QStringLiteral("Originál"), true},
        {"keeping its own name", 1, QStringLiteral("Fasada"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds new windows and clears the program's state, since SetUp begins with TearDown.
        // Otherwise the Modified flag and the layers of one case would reach the next.
        SetUp();
        OpenProject({O, "Fasada", "Okna"});
        Main::Project.Schemes = {{"Jaro", Main::Project.Layers}};
        PushUndoStep(Main::Project, Main::Edit);
        const TLayerList layers = Main::Project.Layers;
        const TSchemeList schemes = Main::Project.Schemes;
        if (c.edited < 0) {
            NewLayer();
        } else {
            EditLayer(c.edited);
        }
        TypeName(c.typed);

        // The script starts only now, so it records what OK asks and nothing from opening the
        // dialog. An answer is queued only where a message is expected.
        TModalScript script;
        if (c.refused) script.Answer(IDOK);
        Ok();

        ExpectEnded();
        if (c.refused) {
            ASSERT_EQ(script.asked.size(), 1u);
            EXPECT_EQ(script.asked[0].text, kDuplicate);
            EXPECT_EQ(script.asked[0].caption, QStringLiteral("Chyba"));
            EXPECT_EQ(script.asked[0].flags, unsigned(MB_ICONERROR));
            EXPECT_EQ(Main::Project.Layers, layers);
            EXPECT_EQ(form->ListBox2->Count(), 3);
            EXPECT_FALSE(Main::Project.Modified);
            EXPECT_FALSE(Main::Project.LayersEdited);
        } else {
            EXPECT_TRUE(script.asked.empty());
            EXPECT_EQ(Main::Project.Layers.size(), c.edited < 0 ? 4u : 3u);
            EXPECT_TRUE(Main::Project.Modified);
        }
        // This holds for accepted names too: a new layer is not added to the saved schemes, and a
        // layer confirmed under its own name leaves them equal.
        EXPECT_EQ(Main::Project.Schemes, schemes);
    }
}

TEST_F(LayerFormTest, ARenameReachesTheSchemesButNotTheSubLayersParentName)
{
    OpenProject({O, "Fasada", "Okna"});
    Layer(2).Subordinate = true;
    Layer(2).ParentName = "Fasada";
    // The second scheme stops after layer 1, so the rename has to cope with schemes of different
    // lengths. Only the first one has a SavedLayers[2] to look at.
    Main::Project.Schemes = {{"Jaro", Main::Project.Layers}, {"Podzim", {Layer(0), Layer(1)}}};
    EditLayer(1);
    EXPECT_EQ(dialog->lName->text(), QStringLiteral("Fasada"));
    TypeName(QStringLiteral("Průčelí"));
    Ok();

    // Split after \xE8 because the next letter, e, is itself a hex digit.
    const std::string renamed = "Pr\xF9\xE8" "el\xED";
    EXPECT_EQ(Layer(1).Name, renamed);
    EXPECT_EQ(form->ListBox2->Item(1), QStringLiteral("Průčelí"));
    // A sub-layer holds its parent's name as text of its own, and the rename leaves that text
    // alone, here in the live layers and below in the scheme.
    EXPECT_EQ(Layer(2).ParentName, "Fasada");
    for (const TScheme& scheme : Main::Project.Schemes) {
        SCOPED_TRACE(scheme.Name);
        EXPECT_EQ(scheme.SavedLayers[1].Name, renamed);
    }
    EXPECT_EQ(Main::Project.Schemes[0].SavedLayers[2].ParentName, "Fasada");
}

TEST_F(LayerFormTest, CancelAndAnEmptyName)
{
    OpenProject({O, "Fasada"});
    const TLayerList layers = Main::Project.Layers;
    EditLayer(1);
    TypeName(QString());
    Ok();  // an empty name: nothing happens, silently
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Main::Project.PickingWallColor);

    TypeName(QStringLiteral("Jiné"));
    PushUndoStep(Main::Project, Main::Edit);
    Cancel();
    ExpectEnded();
    EXPECT_EQ(Main::Project.Layers, layers);
    EXPECT_FALSE(Main::Project.Modified);
}

TEST_F(LayerFormTest, OkPutsBackTheRecordAsItWasOpenedButTheMaskKeepsTheLastLock)
{
    OpenProject({O, "Fasada"});
    Layer(1).PaintColor = 0x00FF00;
    EditLayer(1);
    // These clicks and the paint colour set below change the live layer behind the dialog's back,
    // after the dialog has taken its copy of the record.
    ClickRow(1, 30);  // the padlock, while the dialog is open
    ClickRow(1, 10);  // the eye
    Layer(1).PaintColor = 0x0000FF;
    dialog->realColor->SetColor(0x445566);
    Ok();
    // OK writes the copy taken at opening, with the dialog's fields over it. Paint colour 0x00FF00
    // therefore returns in place of 0x0000FF, and the lock and the eye go back too. The mask's own
    // lock flag is not part of that record and stays set.
    EXPECT_FALSE(Layer(1).Locked);
    EXPECT_TRUE(Layer(1).Hidden);
    EXPECT_EQ(Layer(1).PaintColor, 0x00FF00);
    EXPECT_EQ(Layer(1).RealColor, 0x445566);
    EXPECT_TRUE(Main::Project.Mask->LayerLocked[1]);
}

TEST_F(LayerFormTest, TheKeptIndexNeverReachesAnotherLayerAfterTheListChanged)
{
    enum Change { RemoveLayerOne, ResetProject };
    struct Case {
        const char* name;
        int edited;  // -1: a new layer
        Change change;
        bool lost;
        std::vector<std::string> namesAfter;
    };
    // With Fasada (row 1) removed, Okna moves from 2 to 1 and Sokl from 3 to 2. A kept index 2
    // would now overwrite Sokl, and a kept index 3 would lie past the end. A new layer has no
    // position to lose, so it is simply appended.
    const std::vector<Case> cases = {
        {"editing Okna, Fasada above it removed", 2, RemoveLayerOne, true, {O, "Okna", "Sokl"}},
        {"editing Sokl, Fasada above it removed", 3, RemoveLayerOne, true, {O, "Okna", "Sokl"}},
        {"editing Okna, the project reset", 2, ResetProject, true, {O}},
        {"a new layer goes to the end of the list as it is now", -1, RemoveLayerOne, false,
         {O, "Okna", "Sokl", "Nova"}},
        {"a new layer after a reset", -1, ResetProject, false, {O, "Nova"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenProject({O, "Fasada", "Okna", "Sokl"});
        if (c.edited < 0) {
            NewLayer();
        } else {
            EditLayer(c.edited);
        }
        {
            // The removal asks for confirmation. Its script ends with this block, so the later one
            // counts only the message from OK.
            TModalScript confirm;
            if (c.change == RemoveLayerOne) {
                confirm.Answer(IDYES);
                ClickRow(1, 100);
                form->removeLayerClick();
            } else {
                form->ResetProject();
            }
        }
        Main::Project.Modified = false;  // the removal marks the project; the lost record must not
        ASSERT_TRUE(dialog->isVisible());
        TypeName(QStringLiteral("Nova"));
        TModalScript script;
        if (c.lost) script.Answer(IDOK);
        Ok();

        ExpectEnded();
        EXPECT_EQ(LayerNames(), c.namesAfter);
        QStringList rows;
        // The list box must show the same rows as the records, because a row number is used as a
        // layer index.
        for (const std::string& n : c.namesAfter) rows << FromCp1250(n);
        EXPECT_EQ(form->ListBox2->Items(), rows);
        if (c.lost) {
            ASSERT_EQ(script.asked.size(), 1u);
            EXPECT_EQ(script.asked[0].caption, QStringLiteral("Chyba"));
            EXPECT_TRUE(script.asked[0].text.contains(QStringLiteral("nebyly uloženy")));
            EXPECT_FALSE(Main::Project.Modified);
        }
    }
}

TEST_F(LayerFormTest, NoLayerBeyondWhatTheMaskFileHolds)
{
    // "Originál" counts towards MaxLayers, so the loop starts at 1 and the list is exactly full.
    std::vector<std::string> names = {O};
    for (int i = 1; i < MaxLayers; ++i) names.push_back("L" + std::to_string(i));
    OpenProject(names);
    {
        TModalScript script;
        script.Answer(IDOK);
        NewLayer();
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_EQ(script.asked[0].caption, QStringLiteral("Chyba"));
        EXPECT_TRUE(script.asked[0].text.contains(QStringLiteral("255")));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(Main::Project.PickingWallColor);
    }
    // The list fills up while the dialog of a new layer is open: OK refuses it then.
    names.pop_back();
    OpenProject(names);
    NewLayer();
    ASSERT_TRUE(dialog->isVisible());
    // The record and its row are added together, to keep both lists in step. The dialog opened
    // with one place free, so only a second check at OK can refuse the layer.
    Main::Project.Layers.push_back(Main::Project.Layers.back());
    Main::Project.Layers.back().Name = "posledni";
    form->ListBox2->Add(QStringLiteral("posledni"));
    TypeName(QStringLiteral("navic"));
    TModalScript script;
    script.Answer(IDOK);
    Ok();
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Chyba"));
    EXPECT_EQ(Main::Project.Layers.size(), static_cast<std::size_t>(MaxLayers));
    EXPECT_EQ(form->ListBox2->Count(), MaxLayers);
}

TEST_F(LayerFormTest, TheNameBoxTakesOnlyWhatTheMaskFileKeeps)
{
    OpenProject({O});
    NewLayer();
    {
        TModalScript script;
        script.Answer(IDOK);
        TypeName(QStringLiteral("Stě"));
        TypeText(dialog->lName, QStringLiteral("Ж"));  // no code page 1250 byte
        TypeText(dialog->lName, QStringLiteral("na"));
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_EQ(script.asked[0].caption, QStringLiteral("Chyba"));
        EXPECT_TRUE(script.asked[0].text.contains(QStringLiteral("Ж")));
        EXPECT_EQ(dialog->lName->text(), QStringLiteral("Stěna"));
    }
    // 31 characters at most, each one byte: a longer text is not taken, and what is taken comes
    // back from the mask file unchanged.
    const QString longest = QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy");
    // The length counts UTF-16 units; each letter here is a single unit and also a single byte in
    // code page 1250, so the name fills the limit exactly.
    ASSERT_EQ(longest.size(), 31);
    TypeName(longest + QStringLiteral("xyz"));
    EXPECT_EQ(dialog->lName->text(), longest);
    Ok();
    ASSERT_EQ(Main::Project.Layers.size(), 2u);
    const std::string file = QStringToUtf8(folder.path() + "/dum.bmp.mask");
    Main::Project.Mask->SaveMaskFile(file, Main::Project.Layers, Main::Project.Schemes);
    TLayerList read;
    TSchemeList schemes;
    // Reading into fresh lists shows what the file really holds: a name cut short or converted
    // wrongly on saving would differ here.
    TMask::CreateFromFile(file, read, schemes);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].Name, Main::Project.Layers[1].Name);
    EXPECT_EQ(FromCp1250(read[1].Name), longest);
}

TEST_F(LayerFormTest, TheColourPanelsAskTheColourDialog)
{
    OpenProject({O});
    NewLayer();
    TModalScript script;
    // Answers are used in the order of the questions: the wall colour is accepted, the first mask
    // colour dialog cancelled, the second accepted.
    script.Answer(IDOK, QStringLiteral("#102030")).Answer(0).Answer(IDOK, QStringLiteral("#a0b0c0"));
    QTest::mouseClick(dialog->realColor, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(dialog->maskColor, Qt::LeftButton, {}, QPoint(5, 5));  // cancelled
    ASSERT_EQ(script.asked.size(), 2u);
    EXPECT_EQ(script.asked[0].kind, TModalRequest::Kind::ColorDialog);
    EXPECT_FALSE(script.asked[0].basicColorForm);  // the full dialog, with its spectrum
    EXPECT_EQ(script.asked[0].value, QStringLiteral("#d0d0d0"));  // preset to the panel's colour
    EXPECT_EQ(script.asked[1].value, ToQColor(DefaultMaskColor(1)).name());
    // The dialog's #102030 is red, green, blue, while a TColor has blue in the highest byte, hence
    // 0x302010. In the same way #a0b0c0 becomes 0xC0B0A0 below.
    EXPECT_EQ(dialog->realColor->Color(), 0x302010);
    EXPECT_EQ(dialog->maskColor->Color(), DefaultMaskColor(1));
    QTest::mouseClick(dialog->maskColor, Qt::LeftButton, {}, QPoint(5, 5));
    TypeName(QStringLiteral("Fasada"));
    Ok();
    EXPECT_EQ(Layer(1).RealColor, 0x302010);
    EXPECT_EQ(Layer(1).MaskColor, 0xC0B0A0);
}

TEST_F(LayerFormTest, TheWallColourMeasureFillsTheDialogAndBringsItToTheFront)
{
    OpenProject({O, "Fasada"});
    EditLayer(1);
    // Hidden on purpose, so that its being visible afterwards can only come from the measure.
    dialog->hide();
    form->WallColourMeasured(0x123456);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->realColor->Color(), 0x123456);
    form->WallColourMeasured(std::nullopt);  // no pixel of the square inside the photograph
    EXPECT_EQ(dialog->realColor->Color(), 0x123456);
}

TEST_F(LayerFormTest, OnlyItsTwoButtonsCloseTheDialog)
{
    OpenProject({O});
    NewLayer();
    // QWidget::close returns false when the widget refuses the close event.
    EXPECT_FALSE(dialog->close());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Main::Project.PickingWallColor);
}

TEST(LayerWindows, StartUpCreatesThemAndTheMeasureReachesTheDialog)
{
    {
        TModalScript missingCatalogue;  // no catalogue lies beside the test program
        missingCatalogue.Answer(IDOK);
        // Here the program's own start-up code creates the windows and binds the globals, in place
        // of the fixture.
        CreateForms();
    }
    ASSERT_NE(eLayer, nullptr);
    ASSERT_NE(Form2, nullptr);
    EXPECT_FALSE(eLayer->isVisible());
    EXPECT_FALSE(Form2->isVisible());
    // No layer was opened for editing, so this checks just the link from the main window to the
    // dialog.
    Form1->WallColourMeasured(0x010203);
    EXPECT_TRUE(eLayer->isVisible());
    EXPECT_EQ(eLayer->realColor->Color(), 0x010203);
    FreeForms();
    EXPECT_EQ(eLayer, nullptr);
    EXPECT_EQ(Form2, nullptr);
    // The project is a global that outlives the forms, so it is reset by hand for the tests that
    // follow.
    Main::Project = TProject{};
}
