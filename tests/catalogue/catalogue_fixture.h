#pragma once
// A catalogue window of the tests' own: a program folder in a temporary folder with a catalogue
// built there by isql-fb, the window created and driven as the user drives it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue_form.h"
#include "platform/qt_text.h"
#include "support/catalogue_file.h"
#include "support/modal_script.h"
#include "support/temp_folder.h"

namespace catalogue_test {

// A small catalogue with every case the window has to handle:
// - "Jaro" (alkyd) twice under one name, ids 1 and 2, "Lazura" offered only for id 2;
// - "Podzim" (dispersion) whose shades' names and ids sort differently, in two paint kinds;
// - the paint kinds of a fan deck come in the order of their names ("Email" first), as the
//   engine returns the distinct rows;
// - "Vlastní zahrada" (own, dispersion) with shades without colour values and notes;
// - "Zima" (own, alkyd), "Prázdný" without paint kinds, "Cizí" of an unknown type.
inline const std::string SmallCatalogue = test_files::UsableVersion + R"(
INSERT INTO Firma VALUES (1, 'Fasádní', 'l', 'd');
INSERT INTO Firma VALUES (2, 'Email', 'kg', 'a');
INSERT INTO Firma VALUES (3, 'Lazura', 'ml', 'a');
INSERT INTO Vejir VALUES (1, 'Jaro', 'a', 0);
INSERT INTO Vejir VALUES (2, 'Jaro', 'a', 0);
INSERT INTO Vejir VALUES (3, 'Podzim', 'd', 0);
INSERT INTO Vejir VALUES (4, 'Vlastní zahrada', 'd', 1);
INSERT INTO Vejir VALUES (5, 'Prázdný', 'd', 0);
INSERT INTO Vejir VALUES (6, 'Cizí', 'x', 0);
INSERT INTO Vejir VALUES (7, 'Zima', 'a', 1);
INSERT INTO Firma_in_vejir VALUES (1, 1);
INSERT INTO Firma_in_vejir VALUES (2, 1);
INSERT INTO Firma_in_vejir VALUES (3, 2);
INSERT INTO Firma_in_vejir VALUES (1, 3);
INSERT INTO Firma_in_vejir VALUES (2, 3);
INSERT INTO Firma_in_vejir VALUES (1, 4);
INSERT INTO Firma_in_vejir VALUES (1, 6);
INSERT INTO Firma_in_vejir VALUES (2, 7);
INSERT INTO Odstin VALUES (11, 'Jarní zelená', 120, 200, 80, NULL);
INSERT INTO Odstin VALUES (12, 'Jarní žlutá', 250, 230, 90, NULL);
INSERT INTO Odstin VALUES (13, 'Jarní modrá', 90, 140, 220, NULL);
INSERT INTO Odstin VALUES (21, 'Lazura ořech', 93, 64, 55, NULL);
INSERT INTO Odstin VALUES (31, 'Zelená', 0, 128, 0, NULL);
INSERT INTO Odstin VALUES (32, 'Modrá', 0, 0, 255, NULL);
INSERT INTO Odstin VALUES (33, 'Černá', 0, 0, 0, NULL);
INSERT INTO Odstin VALUES (34, 'Bílá', 255, 255, 255, NULL);
INSERT INTO Odstin VALUES (41, 'Na objednávku', NULL, NULL, NULL, 'Namíchá prodejce');
INSERT INTO Odstin VALUES (42, 'Bez zelené', 100, NULL, 140, NULL);
INSERT INTO Odstin VALUES (71, 'Mrazivá', 200, 220, 255, NULL);
INSERT INTO Odstin_in_vejir VALUES (11, 1, 1);
INSERT INTO Odstin_in_vejir VALUES (12, 1, 1);
INSERT INTO Odstin_in_vejir VALUES (13, 1, 2);
INSERT INTO Odstin_in_vejir VALUES (21, 2, 3);
INSERT INTO Odstin_in_vejir VALUES (32, 3, 1);
INSERT INTO Odstin_in_vejir VALUES (34, 3, 1);
INSERT INTO Odstin_in_vejir VALUES (31, 3, 1);
INSERT INTO Odstin_in_vejir VALUES (33, 3, 1);
INSERT INTO Odstin_in_vejir VALUES (31, 3, 2);
INSERT INTO Odstin_in_vejir VALUES (33, 3, 2);
INSERT INTO Odstin_in_vejir VALUES (41, 4, 1);
INSERT INTO Odstin_in_vejir VALUES (42, 4, 1);
INSERT INTO Odstin_in_vejir VALUES (11, 6, 1);
INSERT INTO Odstin_in_vejir VALUES (71, 7, 2);
)";

// The fan-deck list of the small catalogue with every fan deck shown: alkyd first, each kind by
// name in the Czech collation.
inline const QStringList AllFanDecks = {"Jaro", "Jaro", "Zima", "Podzim", "Prázdný", "Vlastní zahrada", "Cizí"};

class CatalogueFormTest : public ::testing::Test {
public:
    QString ProgramFolder() const { return Utf8ToQString(folder.Path().string()); }

    void BuildCatalogue(const std::string& rows = SmallCatalogue) { test_files::BuildCatalogue(folder / "kvelo.dat", rows); }

    // The window created as at start-up, shown so that it can be clicked.
    void CreateForm()
    {
        form = std::make_unique<Tbarvy>(nullptr, ProgramFolder());
        form->FormCreate();
        form->show();
        form->IBQuery1->OnOpen = [this](const std::string& sql) { statements.push_back(sql); };
    }

    static void ClickRow(TListBox* list, int row)
    {
        list->SetItemIndex(row);  // scrolls it into view
        list->SetItemIndex(-1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->ItemRect(row).center());
    }

    void ClickFanDeck(int row) { ClickRow(form->ListBoxFirmy, row); }

    // The user's pick in the paint-kind list, with the keyboard.
    void PickPaintKind(int index)
    {
        QComboBox* combo = form->ComboBoxDruhBarvy;
        combo->setFocus();
        while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
    }

    int PaintKindIndex(const QString& name) const { return form->ComboBoxDruhBarvy->findText(name); }

    QStringList PaintKinds() const
    {
        QStringList kinds;
        for (int i = 0; i < form->ComboBoxDruhBarvy->count(); ++i) kinds << form->ComboBoxDruhBarvy->itemText(i);
        return kinds;
    }

    std::vector<std::int32_t> ShadeIds() const
    {
        std::vector<std::int32_t> ids;
        for (const TOdstin& o : form->Odstiny) ids.push_back(o.id);
        return ids;
    }

    // The lists and their records stay parallel.
    void ExpectParallel() const
    {
        ASSERT_EQ(form->ListBoxFirmy->Count(), static_cast<int>(form->Vejire.size()));
        for (int i = 0; i < form->ListBoxFirmy->Count(); ++i)
            EXPECT_EQ(form->ListBoxFirmy->Item(i), Utf8ToQString(form->Vejire[static_cast<std::size_t>(i)].jmeno));
        ASSERT_EQ(form->ComboBoxDruhBarvy->count(), static_cast<int>(form->Firmy.size()));
        ASSERT_EQ(form->ListBoxOdstiny->Count(), static_cast<int>(form->Odstiny.size()));
        for (int i = 0; i < form->ListBoxOdstiny->Count(); ++i)
            EXPECT_EQ(form->ListBoxOdstiny->Item(i), Utf8ToQString(form->Odstiny[static_cast<std::size_t>(i)].jmeno));
    }

    test_files::TTempFolder folder;
    std::unique_ptr<Tbarvy> form;
    std::vector<std::string> statements;
};

}  // namespace catalogue_test
