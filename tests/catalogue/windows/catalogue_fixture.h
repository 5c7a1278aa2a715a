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

#include "catalogue/small_catalogue.h"
#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/program_catalogue.h"
#include "platform/qt_text.h"
#include "support/catalogue_file.h"
#include "support/modal_script.h"
#include "support/temp_folder.h"

namespace catalogue_test {

// The fan-deck list of the small catalogue with every fan deck shown: alkyd first, each kind by
// name in the Czech collation.
inline const QStringList AllFanDecks = {"Jaro", "Jaro", "Zima", "Podzim", "Prázdný", "Vlastní zahrada", "Cizí"};

class CatalogueFormTest : public ::testing::Test {
public:
    QString ProgramFolder() const { return Utf8ToQString(folder.Path().string()); }

    void BuildCatalogue(const std::string& rows = SmallCatalogue) { test_files::BuildCatalogue(folder / "kvelo.dat", rows); }

    // The session and the window created as at start-up, shown so that it can be clicked.
    void CreateForm()
    {
        form.reset();
        catalogue = ProgramCatalogue(ProgramFolder());
        form = std::make_unique<Tbarvy>(*catalogue);
        form->FormCreate();
        form->show();
        catalogue->IBQuery1->OnOpen = [this](const std::string& sql) { statements.push_back(sql); };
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
        for (const TOdstin& o : catalogue->Odstiny) ids.push_back(o.id);
        return ids;
    }

    // The lists and their records stay parallel.
    void ExpectParallel() const
    {
        ASSERT_EQ(form->ListBoxFirmy->Count(), static_cast<int>(catalogue->Vejire.size()));
        for (int i = 0; i < form->ListBoxFirmy->Count(); ++i)
            EXPECT_EQ(form->ListBoxFirmy->Item(i), Utf8ToQString(catalogue->Vejire[static_cast<std::size_t>(i)].jmeno));
        ASSERT_EQ(form->ComboBoxDruhBarvy->count(), static_cast<int>(catalogue->Firmy.size()));
        ASSERT_EQ(form->ListBoxOdstiny->Count(), static_cast<int>(catalogue->Odstiny.size()));
        for (int i = 0; i < form->ListBoxOdstiny->Count(); ++i)
            EXPECT_EQ(form->ListBoxOdstiny->Item(i), Utf8ToQString(catalogue->Odstiny[static_cast<std::size_t>(i)].jmeno));
    }

    test_files::TTempFolder folder;
    std::unique_ptr<TCatalogue> catalogue;
    std::unique_ptr<Tbarvy> form;
    std::vector<std::string> statements;
};

}  // namespace catalogue_test
