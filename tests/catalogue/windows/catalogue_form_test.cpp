// The catalogue window against catalogue files built by isql-fb: connecting and the data
// version, the fan-deck list with its filters, paint kinds and shade loading.
#include <QMetaObject>
#include <QSettings>
#include <cstdio>

#include "catalogue/windows/catalogue_fixture.h"
#include "platform/firebird_errors.h"
#include "platform/message_box.h"

using namespace catalogue_test;

namespace {

// Drives the real catalogue window with clicks, key presses and menu commands, then compares its
// lists with the session's records, the SQL sent and the message boxes shown. A test that needs a
// catalogue file builds it before CreateForm, because creating the window already connects and
// loads the first fan deck. A TModalScript likewise has to exist before the step that may open a
// box. CreateForm starts recording statements after the start-up load, so tests clear that record
// just before the command they examine. Tests that go through several cases in one window put its
// filters back between them.
const std::string Base = "SELECT vejir_jmeno, vejir_id, vejir_typ, vejir_vlastni FROM Vejir  ";
const std::string Order = " ORDER BY vejir_typ, vejir_jmeno;";

// The connection's own number, which a new connection would change.
int ConnectionNumber(TIBQuery& query)
{
    // RDB$DATABASE holds exactly one row, so the select returns one number. It runs on the
    // caller's own query, which makes it the number of the connection in use, at the price of
    // replacing the statement that query held.
    query.SetSQL("SELECT CURRENT_CONNECTION AS C FROM RDB$DATABASE");
    query.Open();
    return query.FieldByName("C").AsInteger();
}

}  // namespace

TEST_F(CatalogueFormTest, StartsWithEveryFanDeckAndTheFirstOneLoaded)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    // Nothing has been clicked yet: the full list, the chosen first row and the loaded shades
    // below all come from start-up alone.
    EXPECT_EQ(form->ListBoxFirmy->Items(), AllFanDecks);
    EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), 0);
    EXPECT_TRUE(form->AlkydDisperz->isChecked() && form->ShowVlastniVejire->isChecked());
    EXPECT_FALSE(form->OnlyAlkyd->isChecked() || form->OnlyDisperz->isChecked());
    EXPECT_TRUE(form->ShortOdstinDB->isChecked());
    // "Jaro" stands for both of its ids: the paint kinds of both, the first one chosen.
    EXPECT_EQ(PaintKinds().size(), 3);
    EXPECT_EQ(form->ComboBoxDruhBarvy->currentIndex(), 0);
    EXPECT_FALSE(catalogue->Odstiny.empty());
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), -1);
    EXPECT_EQ(form->LabelJednotka->text(), QStringLiteral("Kg"));
    EXPECT_EQ(catalogue->ViewMode, 0);
    EXPECT_EQ(form->ListBoxOdstiny->ItemHeight(), 31);
    EXPECT_EQ(TypeAheadDelay, 1500);
    ExpectParallel();
}

// A catalogue of another data version ends the program after its message, before anything else.
TEST_F(CatalogueFormTest, AnotherDataVersionEndsTheProgramAfterItsMessage)
{
    // The fast style forks at EXPECT_EXIT, so the child inherits the temporary folder and the
    // catalogue just built for the case. The threadsafe style would start the test program again
    // and run this test from its top.
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        const char* what;
        std::string rows;
    } cases[] = {
        {"version 1", "INSERT INTO verze VALUES (1);"},
        {"no row", ""},
        {"NULL", "INSERT INTO verze VALUES (NULL);"},
        {"a later row 0 does not count", "INSERT INTO verze VALUES (2); INSERT INTO verze VALUES (0);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, so the file of the previous case has to go before the next one
        // is built.
        std::filesystem::remove(folder / "kvelo.dat");
        // Cuts the usual version row off the front of the small catalogue by its length and puts
        // the rows of the case in its place. This relies on SmallCatalogue beginning with exactly
        // UsableVersion; with empty rows the version table stays empty.
        BuildCatalogue(c.rows + SmallCatalogue.substr(test_files::UsableVersion.size()));
        // The block runs in a child process, so the hook set there and the exit do not touch this
        // one. The pattern is anchored at both ends: the child's error output must be the one box
        // line and nothing else.
        EXPECT_EXIT(
            {
                SetModalHook([](const TModalRequest& r) {
                    // Written to the error stream because that is the output a death test matches
                    // against its pattern.
                    std::fprintf(stderr, "box %u: %s|%s\n", r.flags, r.caption.toStdString().c_str(),
                                 r.text.toStdString().c_str());
                    return TModalAnswer{IDOK, {}};
                });
                CreateForm();
                std::fprintf(stderr, "went on\n");
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "^box 0: Zanteva 1\\.2\\|Špatná databáze! Kontaktujte výrobce programu\\.\n$");
    }
}

TEST_F(CatalogueFormTest, AMissingCatalogueIsReportedAndAFilterCommandConnectsLater)
{
    // The temporary QSettings writes the file when it is destroyed at the end of this statement,
    // so the password is on disk before the session is created. It is there to be searched for in
    // the error text, which must not contain it.
    QSettings(ProgramFolder() + "/zanteva.ini", QSettings::IniFormat).setValue("Database/Password", "tajné-heslo");
    TModalScript script;
    // The answer is queued first because the box opens inside CreateForm, before control comes
    // back to the test.
    script.Answer(IDOK);
    CreateForm();
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Zanteva 1.2"));
    EXPECT_TRUE(script.asked[0].text.contains(QStringLiteral("kvelo.dat")));
    EXPECT_TRUE(script.asked[0].text.contains(QStringLiteral("No such file or directory")));
    EXPECT_FALSE(script.asked[0].text.contains(QStringLiteral("tajné-heslo")));
    EXPECT_EQ(form->ListBoxFirmy->Count(), 0);
    EXPECT_EQ(form->ComboBoxDruhBarvy->count(), 0);
    EXPECT_EQ(form->ListBoxOdstiny->Count(), 0);
    EXPECT_FALSE(catalogue->IBDatabase1->Connected());

    // Still missing: the filter command shows the error again.
    script.Answer(IDOK);
    form->OnlyAlkyd->trigger();
    EXPECT_EQ(script.asked.size(), 2u);

    BuildCatalogue();
    // No answer is queued for this command, and the count of boxes stays at 2: connecting now
    // succeeds silently. AlkydDisperz lists both types, so the full list is expected whichever
    // mark the failed OnlyAlkyd left behind.
    form->AlkydDisperz->trigger();
    EXPECT_EQ(script.asked.size(), 2u);
    EXPECT_EQ(form->ListBoxFirmy->Items(), AllFanDecks);
    EXPECT_FALSE(catalogue->Odstiny.empty());
    ExpectParallel();
}

TEST_F(CatalogueFormTest, FilterCommandsRunTheirFixedStatementAndShowTheirMarks)
{
    using Command = QAction* Tbarvy::*;
    // The commands are pointers to members because the table is built before the window exists.
    // They run in order on one window, while filter is the text expected between Base and Order
    // for the last of them. OnlyAlkyd followed by ShowVlastniVejire, for example, joins both
    // conditions with AND.
    struct Case {
        std::vector<Command> commands;
        std::string filter;
        QStringList listed;
        bool alkyd, disperz, both, own;
    } cases[] = {
        {{&Tbarvy::OnlyAlkyd}, " WHERE vejir_typ = 'a' ", {"Jaro", "Jaro", "Zima"}, true, false, false, true},
        {{&Tbarvy::OnlyDisperz}, " WHERE vejir_typ = 'd' ", {"Podzim", "Prázdný", "Vlastní zahrada"}, false, true, false, true},
        {{&Tbarvy::ShowVlastniVejire}, " WHERE vejir_vlastni = '0' ", {"Jaro", "Jaro", "Podzim", "Prázdný", "Cizí"},
         false, false, true, false},
        {{&Tbarvy::OnlyAlkyd, &Tbarvy::ShowVlastniVejire}, " WHERE vejir_typ = 'a'  AND vejir_vlastni = '0' ",
         {"Jaro", "Jaro"}, true, false, false, false},
        {{&Tbarvy::OnlyDisperz, &Tbarvy::ShowVlastniVejire, &Tbarvy::VejireReload}, "", AllFanDecks, false, false,
         true, true},
        {{&Tbarvy::OnlyAlkyd, &Tbarvy::AlkydDisperz}, "", AllFanDecks, false, false, true, true},
        {{&Tbarvy::OnlyAlkyd, &Tbarvy::OnlyAlkyd}, " WHERE vejir_typ = 'a' ", {"Jaro", "Jaro", "Zima"}, true, false,
         false, true},  // a mark already on stays on
        {{&Tbarvy::ShowVlastniVejire, &Tbarvy::ShowVlastniVejire}, "", AllFanDecks, false, false, true, true},
    };
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    // Taken before the first case and compared after the last, so a reconnect by any command in
    // between would show as a different number.
    const int connection = ConnectionNumber(*catalogue->IBQuery1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.listed.join(',').toStdString()));
        // The window is shared by the cases, so the filters left by the previous one are cleared
        // first; the case ending in VejireReload checks that this command really restores the full
        // list.
        form->VejireReloadClick();
        ClickFanDeck(3);  // a choice that every command discards
        for (Command command : c.commands) {
            // Cleared before each command, so what remains afterwards belongs to the last one.
            statements.clear();
            (form.get()->*command)->trigger();
        }
        // The data version is checked again, then the fan decks are listed.
        ASSERT_GE(statements.size(), 2u);
        EXPECT_EQ(statements[0], "SELECT verze_exe FROM verze;");
        // Compared as exact text, spaces included. Base ends in two spaces and Order starts with
        // one, so an empty filter leaves three spaces before ORDER BY.
        EXPECT_EQ(statements[1], Base + c.filter + Order);
        EXPECT_EQ(form->ListBoxFirmy->Items(), c.listed);
        EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), 0);
        EXPECT_EQ(form->OnlyAlkyd->isChecked(), c.alkyd);
        EXPECT_EQ(form->OnlyDisperz->isChecked(), c.disperz);
        EXPECT_EQ(form->AlkydDisperz->isChecked(), c.both);
        EXPECT_EQ(form->ShowVlastniVejire->isChecked(), c.own);
        ExpectParallel();
    }
    EXPECT_EQ(ConnectionNumber(*catalogue->IBQuery1), connection);  // never connected again
}

TEST_F(CatalogueFormTest, AFilterThatNoFanDeckPassesEmptiesEveryList)
{
    // The only fan deck has 1 in its last column, the user's own kind. It is listed at first, and
    // the condition vejir_vlastni = '0' then leaves no row at all.
    BuildCatalogue(test_files::UsableVersion + "INSERT INTO Vejir VALUES (1, 'Vlastní', 'a', 1);");
    TModalScript noBox;
    CreateForm();
    ASSERT_EQ(form->ListBoxFirmy->Count(), 1);
    form->ShowVlastniVejire->trigger();
    EXPECT_EQ(form->ListBoxFirmy->Count(), 0);
    EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), -1);
    EXPECT_EQ(form->ComboBoxDruhBarvy->count(), 0);
    EXPECT_EQ(form->ListBoxOdstiny->Count(), 0);
    // Sorting then only moves the marks.
    statements.clear();
    form->ShortOdstinName->trigger();
    EXPECT_TRUE(statements.empty());
    EXPECT_TRUE(form->ShortOdstinName->isChecked());
    EXPECT_FALSE(form->ShortOdstinDB->isChecked());
}

TEST_F(CatalogueFormTest, BothItemsOfANameListedTwiceLoadTheSameKindsAndShades)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    ASSERT_EQ(form->ListBoxFirmy->Item(0), form->ListBoxFirmy->Item(1));
    EXPECT_NE(catalogue->Vejire[0].id, catalogue->Vejire[1].id);
    std::vector<QStringList> kinds;
    std::vector<std::vector<std::int32_t>> shades;
    // Rows 0 and 1 are the two "Jaro" items with different ids. Both rounds must give the same
    // result, although the clicked records differ.
    for (int row : {0, 1}) {
        ClickFanDeck(row);
        kinds.push_back(PaintKinds());
        PickPaintKind(PaintKindIndex("Lazura"));
        shades.push_back(ShadeIds());
    }
    EXPECT_EQ(kinds[0], kinds[1]);
    // Compared as a set, so the order in which the kinds of the two ids are merged is left open.
    EXPECT_EQ(QSet<QString>(kinds[0].begin(), kinds[0].end()), (QSet<QString>{"Fasádní", "Email", "Lazura"}));
    // "Lazura" is offered for the second id only: its shades come from there, for both items.
    EXPECT_EQ(shades[0], std::vector<std::int32_t>{21});
    EXPECT_EQ(shades[1], shades[0]);
    EXPECT_EQ(catalogue->Odstiny[0].vejir_id, 2);
}

TEST_F(CatalogueFormTest, FanDecksWithoutPaintKindsShowEmptyListsWithoutAnError)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    for (const QString& name : {QStringLiteral("Prázdný"), QStringLiteral("Cizí")}) {
        SCOPED_TRACE(name.toStdString());
        // A position in AllFanDecks is a row of the list only while no filter is on. For "Jaro",
        // which occurs twice, indexOf would give the first row.
        ClickFanDeck(static_cast<int>(AllFanDecks.indexOf(name)));
        EXPECT_EQ(form->ComboBoxDruhBarvy->count(), 0);  // "Cizí" is looked up as dispersion
        EXPECT_EQ(form->ListBoxOdstiny->Count(), 0);
        statements.clear();
        // Without a paint kind there is nothing to reload, so sorting must not send a statement.
        form->ShortOdstinDB->trigger();
        EXPECT_TRUE(statements.empty());
    }
}

TEST_F(CatalogueFormTest, SortCommandsReloadInTheirOrderAndFanDeckChoicesResetTheMarks)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Podzim")));
    // "Fasádní" has all four shades of this fan deck. "Zelená" (31) was inserted first but comes
    // last by name, so the two orders cannot be mistaken for each other.
    PickPaintKind(PaintKindIndex("Fasádní"));
    auto names = [&] { return form->ListBoxOdstiny->Items(); };
    auto marks = [&] {
        return std::vector<bool>{form->ShortOdstinName->isChecked(), form->ShortOdstinDB->isChecked(),
                                 form->ShortOdstinColor->isChecked()};
    };

    form->ShortOdstinName->trigger();
    EXPECT_EQ(names(), (QStringList{"Bílá", "Černá", "Modrá", "Zelená"}));
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), -1);

    form->ShortOdstinDB->trigger();
    EXPECT_EQ(ShadeIds(), (std::vector<std::int32_t>{31, 32, 33, 34}));
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    form->ShortOdstinDB->trigger();  // a mark already on stays on
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));

    // Another paint kind keeps the marks; another fan deck puts them back on insertion order.
    form->ShortOdstinName->trigger();
    PickPaintKind(PaintKindIndex("Email"));
    // Only the mark is carried over to the new paint kind, not the order: the shades arrive as
    // inserted. By name "Černá" (33) would come before "Zelená" (31), which is what the sort
    // command itself gives.
    EXPECT_EQ(ShadeIds(), (std::vector<std::int32_t>{31, 33}));
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    ClickFanDeck(0);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    ExpectParallel();
}

TEST_F(CatalogueFormTest, TheUnitShowsWhenAPaintKindIsPickedAndStaysOverFanDeckChoices)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    // The capital letter matters: "Kg" is the label's starting text, while picking "Email" writes
    // "kg". The comparison can therefore tell an untouched label from a written one.
    EXPECT_EQ(form->LabelJednotka->text(), QStringLiteral("Kg"));
    ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Podzim")));
    EXPECT_EQ(form->LabelJednotka->text(), QStringLiteral("Kg"));
    PickPaintKind(PaintKindIndex("Fasádní"));
    EXPECT_EQ(form->LabelJednotka->text(), QStringLiteral("l"));
    PickPaintKind(PaintKindIndex("Email"));
    EXPECT_EQ(form->LabelJednotka->text(), QStringLiteral("kg"));
    ClickFanDeck(0);
    EXPECT_EQ(form->LabelJednotka->text(), QStringLiteral("kg"));
    // Setting the choice from code is no pick.
    form->ComboBoxDruhBarvy->setCurrentIndex(PaintKindIndex("Lazura"));
    EXPECT_EQ(form->LabelJednotka->text(), QStringLiteral("kg"));
}

TEST_F(CatalogueFormTest, ShadesWithoutColourValuesAndNotesAreRead)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Vlastní zahrada")));
    ASSERT_EQ(catalogue->Odstiny.size(), 2u);
    // A reference into the loaded records, like noGreen below. Both may be used only until the
    // next load, so the click on another fan deck comes after their last use.
    const TOdstin& none = catalogue->Odstiny[0];
    EXPECT_EQ(none.jmeno, "Na objednávku");
    // A missing colour component is read as 300, outside the range 0 to 255, so it cannot be
    // confused with a real value such as 0.
    EXPECT_EQ(std::vector<int>({none.R, none.G, none.B}), std::vector<int>({300, 300, 300}));
    EXPECT_EQ(none.notice, "Namíchá prodejce");
    EXPECT_FALSE(none.HasColour());
    const TOdstin& noGreen = catalogue->Odstiny[1];
    EXPECT_EQ(std::vector<int>({noGreen.R, noGreen.G, noGreen.B}), std::vector<int>({100, 300, 140}));
    // One missing component is not enough to make a shade colourless: 100, 300, 140 still counts
    // as having a colour, unlike 300, 300, 300.
    EXPECT_TRUE(noGreen.HasColour());
    EXPECT_EQ(noGreen.notice, "");
    EXPECT_EQ(noGreen.vejir_id, 4);
    EXPECT_EQ(noGreen.vejir_popis, "[D] Vlastní zahrada");
    ClickFanDeck(0);
    EXPECT_EQ(catalogue->Odstiny[0].vejir_popis, "[A] Jaro");
}

TEST_F(CatalogueFormTest, ANullWhereAValueMustBeStopsTheLoadAtThatRow)
{
    // The NULL stands in the middle row of three in both cases. Fan decks come ordered by type, so
    // 'a', 'd', 'x' place the nameless one second: "A" is kept, and "C" after it is never reached.
    struct Case {
        const char* what;
        std::string rows;
        QStringList fanDecks, shades;
    } cases[] = {
        {"a fan deck without a name",
         "INSERT INTO Vejir VALUES (1, 'A', 'a', 0); INSERT INTO Vejir VALUES (2, NULL, 'd', 0);"
         "INSERT INTO Vejir VALUES (3, 'C', 'x', 0);",
         {"A"}, {}},
        {"a shade without a name",
         "INSERT INTO Vejir VALUES (1, 'A', 'a', 0); INSERT INTO Firma VALUES (1, 'F', 'l', 'a');"
         "INSERT INTO Firma_in_vejir VALUES (1, 1);"
         "INSERT INTO Odstin VALUES (1, 'Prvni', 1, 2, 3, NULL); INSERT INTO Odstin VALUES (2, NULL, 1, 2, 3, NULL);"
         "INSERT INTO Odstin VALUES (3, 'Treti', 1, 2, 3, NULL);"
         "INSERT INTO Odstin_in_vejir SELECT odstin_id, 1, 1 FROM Odstin;",
         {"A"}, {"Prvni"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder / "kvelo.dat");
        BuildCatalogue(test_files::UsableVersion + c.rows);
        TModalScript script;
        script.Answer(IDOK);
        CreateForm();
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_TRUE(script.asked[0].text.contains("NULL")) << script.asked[0].text.toStdString();
        EXPECT_EQ(form->ListBoxFirmy->Items(), c.fanDecks);
        EXPECT_EQ(form->ListBoxOdstiny->Items(), c.shades);
        // A load that ends in an error must still leave the list repainting, or the rows read
        // before it would not appear.
        EXPECT_TRUE(form->ListBoxOdstiny->updatesEnabled());
        ExpectParallel();
        form.reset();
    }
}

TEST_F(CatalogueFormTest, APaintKindNotOfferedForTheFanDeckIsAClearErrorAndChangesNothing)
{
    // The paint kinds of another fan deck, as a shade found in all fan decks leaves them.
    BuildCatalogue();
    TModalScript script;
    CreateForm();
    ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Podzim")));
    const std::vector<std::int32_t> before = ShadeIds();
    // The records and the combo box are replaced together, so they stay parallel and only the
    // match with the fan deck is broken. "Podzim" offers "Email" and "Fasádní" but not "Lazura".
    catalogue->Firmy = {TFirma{3, "Lazura", "ml"}};
    {
        // Clearing the box and adding an item both change its current index. The blocker keeps the
        // window from reacting to that, and its scope ends before the command under test is
        // triggered.
        const QSignalBlocker quiet(form->ComboBoxDruhBarvy);
        form->ComboBoxDruhBarvy->clear();
        form->ComboBoxDruhBarvy->addItem("Lazura");
    }
    script.Answer(IDOK);
    form->ShortOdstinName->trigger();
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Zvolený druh barvy se u tohoto vějíře nenabízí."));
    // The lookup fails before the old shades are dropped, so the list still shows what it showed
    // before the command.
    EXPECT_EQ(ShadeIds(), before);
}

// A command that runs between two rows of a shade load takes the list over: the load stops and
// nothing of it reaches the list afterwards.
TEST_F(CatalogueFormTest, ACommandRunDuringAShadeLoadStopsThatLoad)
{
    struct Case {
        const char* what;
        std::function<void(CatalogueFormTest&)> meanwhile;
        std::vector<std::int32_t> shades;
        int fanDeck;
    } cases[] = {
        {"another fan deck clicked", [](CatalogueFormTest& t) { t.ClickFanDeck(0); }, {13}, 0},
        {"another filter", [](CatalogueFormTest& t) { t.form->OnlyAlkyd->trigger(); }, {13}, 0},
        {"the same fan deck sorted by name",
         [](CatalogueFormTest& t) { t.form->ShortOdstinName->trigger(); }, {33, 31}, 3},
        // As the other windows' look-ups do on the same query: rows left unread that a shade
        // reader could take for its own.
        {"another statement left unread",
         [](CatalogueFormTest& t) {
             t.catalogue->IBQuery1->SetSQL(
                 "SELECT odstin_id, odstin_jmeno, odstin_R, odstin_G, odstin_B, odstin_notice, vejir_id, "
                 "vejir_jmeno, vejir_typ FROM Odstin, Vejir ORDER BY odstin_id");
             t.catalogue->IBQuery1->Open();
         },
         {31}, 3},
        {"the list emptied without a statement",
         [](CatalogueFormTest& t) {
             // Selecting from code is not a click, so the handler is called directly to make the
             // window notice that no fan deck is chosen.
             t.form->ListBoxFirmy->SetItemIndex(-1);
             t.form->ListBoxFirmyClick();
         },
         {}, -1},
    };
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->VejireReloadClick();
        ClickFanDeck(0);
        int ran = 0;
        // Queued, so it waits until events are next processed, which the shade load does between
        // rows. It has to be posted after the click on row 0, or it would run during that load,
        // and before the click on "Podzim", which it is meant to interrupt.
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                ++ran;
                c.meanwhile(*this);
            },
            Qt::QueuedConnection);
        // Its first paint kind has two shades: the command runs after the first.
        ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Podzim")));
        // Proves that the load really was interrupted; without this the checks below could pass on
        // a load that never let the command in.
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(form->ListBoxOdstiny->updatesEnabled());
        // The interrupted load had read 31 and still had 33 to come. After a click on "Jaro" the
        // result is 13 alone, without a trailing 33; after another statement on the query, 31
        // stays and nothing is added.
        EXPECT_EQ(ShadeIds(), c.shades);
        EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), c.fanDeck);
        ExpectParallel();
    }
}

TEST_F(CatalogueFormTest, ShowingTheWholeFanDeckOfAShade)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    const int podzim = static_cast<int>(AllFanDecks.indexOf("Podzim"));

    // No shade selected: nothing happens.
    statements.clear();
    form->ShowVejirFromOdstin->trigger();
    EXPECT_TRUE(statements.empty());

    struct Case {
        const char* what;
        const char* paintKind;
        int shadeRow;
        std::vector<std::int32_t> shades;
        int selected;
    } cases[] = {
        // The fan deck comes back in its first paint kind ("Email": 31, 33), where the shade is
        // found again...
        {"a shade of the first paint kind", "Email", 1, {31, 33}, 0},       // "Zelená" of "Černá, Zelená"
        {"a shade of both paint kinds", "Fasádní", 1, {31, 33}, 1},          // "Černá"
        // ... or, when it is not there, the last shade is selected.
        {"a shade of another paint kind only", "Fasádní", 2, {31, 33}, 1},  // "Modrá"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With this filter "Podzim" stands in row 0 instead of row 3, so the command must both
        // lift the filter and find the fan deck again in another row.
        form->OnlyDisperz->trigger();
        ClickFanDeck(0);
        ASSERT_EQ(form->ListBoxFirmy->Item(0), QStringLiteral("Podzim"));
        PickPaintKind(PaintKindIndex(c.paintKind));
        // The shade rows of the cases are counted in name order. Row 1 of "Fasádní" is "Černá"
        // (33), found again at index 1 of 31, 33. Row 2 is "Modrá", which "Email" lacks, so index
        // 1 is there merely the last row.
        form->ShortOdstinName->trigger();
        ClickRow(form->ListBoxOdstiny, c.shadeRow);
        form->ShowVejirFromOdstin->trigger();
        EXPECT_EQ(form->ListBoxFirmy->Items(), AllFanDecks);  // the filters are back at their start
        EXPECT_TRUE(form->AlkydDisperz->isChecked());
        EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), podzim);
        EXPECT_EQ(form->ComboBoxDruhBarvy->currentIndex(), 0);
        EXPECT_EQ(ShadeIds(), c.shades);
        EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), c.selected);
        EXPECT_TRUE(form->ShortOdstinDB->isChecked());
    }
}

TEST_F(CatalogueFormTest, AClientLibraryThatCannotBeLoadedIsNamedWhenTheSessionIsCreated)
{
    QSettings(ProgramFolder() + "/zanteva.ini", QSettings::IniFormat).setValue("Database/ClientLibrary", "libgds32-chybi.so");
    try {
        // No catalogue file and no window are needed: the library is loaded while the session is
        // being created, so the error arises here. An exception of another type is not caught and
        // fails the test.
        ProgramCatalogue(ProgramFolder());
        FAIL() << "created without its client library";
    } catch (const EIBClientError& e) {
        EXPECT_NE(std::string(e.what()).find("„libgds32-chybi.so“"), std::string::npos) << e.what();
    }
}
