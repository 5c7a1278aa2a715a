// The searches in the windows: the name search and the colour sort of the catalogue window, the
// type-ahead of its two lists on a clock moved by hand, and the palette's similar-shade searches.
#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QRegularExpression>

#include "catalogue/catalogue_queries.h"
#include "catalogue/search_fixture.h"
#include "catalogue/similar_shades.h"
#include "catalogue/windows/catalogue_fixture.h"
#include "catalogue/windows/main_window_host.h"
#include "catalogue/windows/palette_form.h"
#include "controls/vintor_image.h"
#include "platform/draw_grid.h"
#include "platform/message_form.h"
#include "support/manual_timer.h"

using namespace catalogue_test;

namespace {

// The main window as these windows see it, with the messages they show.
class TSearchHost : public TMainWindowHost {
public:
    TSearchHost() { project.Layers.resize(2); }
    const TProject& Project() const override { return project; }
    void SetLayerShade(int Index, const TLayerShade& Shade) override { stores.push_back({Index, Shade}); }
    void SetLayerQuantity(int, std::int32_t) override {}
    bool GiveFreeColour(TColor) override { return false; }
    int ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType Type, unsigned Buttons, int Default,
                          int, QWidget* Owner) override
    {
        owners.push_back(Owner);
        EXPECT_EQ(Type, TMsgDlgType::mtError);
        EXPECT_EQ(Buttons, static_cast<unsigned>(mbOK));
        EXPECT_EQ(Default, 0);
        messages.push_back({Caption, Msg});
        return 0;
    }

    TProject project;
    std::vector<std::pair<QString, QString>> messages;
    std::vector<QWidget*> owners;
    std::vector<std::pair<int, TLayerShade>> stores;
};

class SearchFormTest : public CatalogueFormTest {
public:
    // The catalogue window; its shade click records the row it would hand over.
    void Create(const std::string& rows = SmallCatalogue)
    {
        BuildCatalogue(rows);
        CreateForm();
        SetMainWindowHost(&host);
        form->ListBoxOdstiny->OnClick = [this](TListBox* list) { handedOver.push_back(list->ItemIndex()); };
    }
    void TearDown() override
    {
        SetMainWindowHost(nullptr);
    }

    void Search(const QString& text)
    {
        form->EditSearch->setText(text);
        form->EditSearch->setFocus();
        QTest::keyClick(form->EditSearch, Qt::Key_Return);
    }

    // (shade id, fan-deck id) of every row of the shade list.
    std::multiset<std::pair<int, int>> Rows() const { return search_test::RowsIn(catalogue->Odstiny); }

    TSearchHost host;
    std::vector<int> handedOver;
    TModalScript noBox;
};

using Rowset = std::multiset<std::pair<int, int>>;

// Typed characters, accented ones among them, each as one key with its text.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

}  // namespace

TEST_F(SearchFormTest, EnterInTheSearchFieldListsTheMatchesOfEveryFanDeckInTheResultView)
{
    Create();
    EXPECT_EQ(form->EditSearch->text(), QStringLiteral("E"));
    form->OnlyAlkyd->trigger();
    const QStringList paintKinds = PaintKinds();
    struct Case {
        const char* what;
        QString text;
        Rowset rows;
    } cases[] = {
        // Whatever the fan-deck filters say, one row per shade and fan deck.
        {"a part of names", "elen", {{11, 1}, {11, 6}, {31, 3}, {42, 4}}},
        {"no case folding", "ZELENÁ", {}},
        {"the empty text", "", {{11, 1}, {12, 1}, {13, 1}, {21, 2}, {31, 3}, {32, 3}, {33, 3}, {34, 3}, {41, 4}, {42, 4}, {11, 6}, {71, 7}}},
        {"a wildcard", "M_d", {{32, 3}}},
        {"nothing found", "fialová", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Search(c.text);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(catalogue->ViewMode, 1);
        EXPECT_EQ(form->ListBoxOdstiny->ItemHeight(), 40);
        EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), -1);
        EXPECT_TRUE(form->ShortOdstinDB->isChecked() && !form->ShortOdstinName->isChecked() &&
                    !form->ShortOdstinColor->isChecked());
        ExpectParallel();
    }
    EXPECT_EQ(form->EditSearch->text(), QStringLiteral("fialová"));
    EXPECT_TRUE(handedOver.empty());
    EXPECT_EQ(PaintKinds(), paintKinds);
    EXPECT_EQ(form->ListBoxFirmy->Count(), 3);  // the alkyd fan decks, untouched by the search

    // A fan-deck load leaves the result view.
    ClickFanDeck(0);
    EXPECT_EQ(catalogue->ViewMode, 0);
    EXPECT_EQ(form->ListBoxOdstiny->ItemHeight(), 31);
}

TEST_F(SearchFormTest, WhileTheColourSortIsMarkedEverySearchEndsSortedByColour)
{
    Create();
    ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Podzim")));
    form->ShortOdstinColor->trigger();
    ASSERT_TRUE(form->ShortOdstinColor->isChecked());

    // Zelená, Modrá, Černá, Bílá, Jarní zelená twice, Jarní žlutá, Jarní modrá, Mrazivá, and
    // Na objednávku without colour values, which takes part as (300, 300, 300).
    Search("á");
    ASSERT_EQ(catalogue->Odstiny.size(), 10u);
    EXPECT_EQ(catalogue->Odstiny.front().id, 33);  // black starts the chain
    for (std::size_t i = 1; i < catalogue->Odstiny.size(); ++i) {
        // Every next shade is the nearest of those that follow it.
        auto distance = [&](std::size_t a, std::size_t b) {
            const TOdstin &x = catalogue->Odstiny[a], &y = catalogue->Odstiny[b];
            return (x.R - y.R) * (x.R - y.R) + (x.G - y.G) * (x.G - y.G) + (x.B - y.B) * (x.B - y.B);
        };
        for (std::size_t j = i + 1; j < catalogue->Odstiny.size(); ++j) EXPECT_LE(distance(i - 1, i), distance(i - 1, j));
    }
    EXPECT_TRUE(form->ShortOdstinColor->isChecked() && !form->ShortOdstinDB->isChecked());
    ExpectParallel();

    // Nothing found: the marks stay as they were.
    Search("fialová");
    EXPECT_TRUE(catalogue->Odstiny.empty());
    EXPECT_TRUE(form->ShortOdstinColor->isChecked() && !form->ShortOdstinDB->isChecked());
}

TEST_F(SearchFormTest, ATextTheCatalogueCannotHoldIsReportedAndLeavesAnEmptyResult)
{
    Create();
    TModalScript script;
    script.Answer(IDOK);
    Search(QStringLiteral("zelená 绿"));
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Zanteva 1.2"));
    EXPECT_EQ(catalogue->ViewMode, 1);
    EXPECT_TRUE(catalogue->Odstiny.empty());
    ExpectParallel();
    EXPECT_EQ(form->EditSearch->maxLength(), 32763);
}

// Other handlers run between two rows of the search; what they read on the window's query, as
// a click on a result row does, does not cut the search short, while a new search or a fan-deck
// load takes the list over.
TEST_F(SearchFormTest, HandlersRunningInTheMiddleOfASearch)
{
    const Rowset all = {{11, 1}, {12, 1}, {13, 1}, {21, 2}, {31, 3}, {32, 3}, {33, 3}, {34, 3}, {41, 4}, {42, 4}, {11, 6}, {71, 7}};
    struct Case {
        const char* what;
        std::function<void(SearchFormTest&)> meanwhile;
        Rowset rows;
        std::uint8_t viewMode;
    } cases[] = {
        {"the paint kinds of a clicked row read on the window's query",
         [](SearchFormTest& t) {
             ReadFirmy(*t.catalogue->IBQuery1, {t.catalogue->Odstiny.at(0).vejir_id}, [](TFirma&&) {});
         },
         all, 1},
        {"another search", [](SearchFormTest& t) { t.Search("Bílá"); }, {{34, 3}}, 1},
        {"a fan-deck load", [](SearchFormTest& t) { t.ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Podzim"))); },
         {{31, 3}, {33, 3}}, 0},
    };
    Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int ran = 0;
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                ++ran;
                c.meanwhile(*this);
            },
            Qt::QueuedConnection);
        Search("");
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(catalogue->ViewMode, c.viewMode);
        EXPECT_TRUE(form->ListBoxOdstiny->updatesEnabled());
        ExpectParallel();
    }
}

TEST_F(SearchFormTest, TheColourSortReordersTheListInPlaceAndKeepsTheSelectedRowNumber)
{
    Create();
    ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Podzim")));
    PickPaintKind(PaintKindIndex("Fasádní"));
    ASSERT_EQ(ShadeIds().size(), 4u);
    EXPECT_TRUE(form->ShortOdstinColor->isEnabled());

    form->ListBoxOdstiny->SetItemIndex(2);
    form->ShortOdstinColor->trigger();
    // Black, green (0, 128, 0), blue (0, 0, 255), white.
    EXPECT_EQ(ShadeIds(), (std::vector<std::int32_t>{33, 31, 32, 34}));
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), 2);
    EXPECT_TRUE(form->ShortOdstinColor->isChecked());
    EXPECT_FALSE(form->ShortOdstinName->isChecked() || form->ShortOdstinDB->isChecked());
    EXPECT_EQ(catalogue->ViewMode, 0);
    EXPECT_TRUE(handedOver.empty());
    ExpectParallel();

    // An empty list: nothing changes, not even the marks.
    form->ShortOdstinDB->trigger();
    Search("fialová");
    form->ShortOdstinColor->trigger();
    EXPECT_TRUE(form->ShortOdstinDB->isChecked());
    EXPECT_FALSE(form->ShortOdstinColor->isChecked());
}

TEST_F(SearchFormTest, TypeAheadInTheFanDeckListLoadsTheFanDeckAPauseAfterTheLastKey)
{
    test_timers::TManualClock clock;
    Create();
    clock.Advance(10'000);  // no timer runs before the first key
    EXPECT_FALSE(form->EditVejir->isVisible());
    const int podzim = static_cast<int>(AllFanDecks.indexOf("Podzim"));
    form->ListBoxFirmy->setFocus();
    statements.clear();
    Type(form->ListBoxFirmy, QStringLiteral("pO"));
    EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), podzim);
    EXPECT_TRUE(form->EditVejir->isVisible());
    EXPECT_FALSE(form->EditVejir->isEnabled());
    EXPECT_EQ(form->EditVejir->text(), QStringLiteral("pO"));
    EXPECT_TRUE(statements.empty());

    clock.Advance(1499);
    EXPECT_TRUE(statements.empty());
    clock.Advance(1);
    EXPECT_FALSE(form->EditVejir->isVisible());
    EXPECT_EQ(form->EditVejir->text(), QString());
    EXPECT_EQ(ShadeIds(), (std::vector<std::int32_t>{31, 33}));

    // Enter counts as a typed character: row 0, and its fan deck loaded at the end.
    QTest::keyClick(form->ListBoxFirmy, Qt::Key_Return);
    EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), 0);
    clock.Advance(1500);
    EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), 0);
    EXPECT_EQ(PaintKinds().size(), 3);
    EXPECT_EQ(ShadeIds(), std::vector<std::int32_t>{13});  // "Jaro" in its first paint kind, "Email"
}

TEST_F(SearchFormTest, TypeAheadInTheShadeListHandsTheShadeOverOnceAfterThePause)
{
    test_timers::TManualClock clock;
    Create();
    Search("");
    form->ListBoxOdstiny->setFocus();
    Type(form->ListBoxOdstiny, QStringLiteral("jarní m"));
    const int modra = static_cast<int>(form->ListBoxOdstiny->Items().indexOf(QStringLiteral("Jarní modrá")));
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), modra);
    EXPECT_EQ(form->EditOdstin->text(), QStringLiteral("jarní m"));
    clock.Advance(1000);
    QTest::keyClick(form->ListBoxOdstiny, Qt::Key_Backspace);  // "jarní ": the first of them
    const int first = static_cast<int>(form->ListBoxOdstiny->Items().indexOf(QRegularExpression(QStringLiteral("Jarní .*"))));
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), first);
    clock.Advance(1499);
    EXPECT_TRUE(handedOver.empty());
    clock.Advance(1);
    EXPECT_EQ(handedOver, std::vector<int>{first});
    EXPECT_FALSE(form->EditOdstin->isVisible());
    clock.Advance(10'000);
    EXPECT_EQ(handedOver.size(), 1u);

    // The arrow keys move the selection as they always do, with no type-ahead.
    QTest::keyClick(form->ListBoxOdstiny, Qt::Key_Down);
    EXPECT_EQ(handedOver, (std::vector<int>{first, first + 1}));
    EXPECT_FALSE(form->EditOdstin->isVisible());

    // In an empty list nothing is selected, and nothing is handed over at the end.
    Search("fialová");
    form->ListBoxOdstiny->setFocus();
    Type(form->ListBoxOdstiny, QStringLiteral("x"));
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), -1);
    clock.Advance(1500);
    EXPECT_EQ(handedOver, (std::vector<int>{first, first + 1, -1}));  // a click on no row, which hands nothing over
}

// The whole road: three letters in any case, and the shade goes to the bound layer once.
TEST_F(SearchFormTest, TheTypedShadeReachesTheBoundLayerOnce)
{
    test_timers::TManualClock clock;
    Create();
    form->ListBoxOdstiny->OnClick = [this](TListBox*) { form->ListBoxOdstinyClick(); };  // the window's own
    form->ShowForLayer(1);
    ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Podzim")));
    PickPaintKind(PaintKindIndex("Fasádní"));
    form->ListBoxOdstiny->setFocus();
    Type(form->ListBoxOdstiny, QStringLiteral("bíL"));
    EXPECT_EQ(form->ListBoxOdstiny->Item(form->ListBoxOdstiny->ItemIndex()), QStringLiteral("Bílá"));
    clock.Advance(1499);
    EXPECT_TRUE(host.stores.empty());
    clock.Advance(1);
    ASSERT_EQ(host.stores.size(), 1u);
    EXPECT_EQ(host.stores[0].first, 1);
    EXPECT_EQ(host.stores[0].second.OdstinId, 34);
    EXPECT_EQ(host.stores[0].second.Color, 0xFFFFFF);
    clock.Advance(10'000);
    EXPECT_EQ(host.stores.size(), 1u);
}

namespace {

// The palette window over the searches' catalogue ("Jaro", "Léto", "Podzim"), showing with its
// info panel.
class SimilarSearchTest : public SearchFormTest {
protected:
    void SetUp() override
    {
        Create(search_test::Rows());
        palette = std::make_unique<TTPaleta>(*catalogue, *form);
        TPaleta = palette.get();
        palette->FormCreate();
        palette->PanelInfo->show();
        palette->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        TPaleta = nullptr;
        palette.reset();
        SearchFormTest::TearDown();
    }

    void ShowColour(const QString& r, const QString& g, const QString& b)
    {
        palette->LabelR->setText(r);
        palette->LabelG->setText(g);
        palette->LabelB->setText(b);
    }
    void Tolerances(const QString& r, const QString& g, const QString& b)
    {
        palette->LabeledEdit1->setText(r);
        palette->LabeledEdit2->setText(g);
        palette->LabeledEdit3->setText(b);
    }
    void Click(TVintorImage* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }
    // Léto in its paint kind "Fasádní", with shade Id selected and shown as the palette shows it.
    void SelectInLeto(std::int32_t id)
    {
        ClickFanDeck(static_cast<int>(form->ListBoxFirmy->Items().indexOf(QStringLiteral("Léto"))));
        PickPaintKind(PaintKindIndex(QStringLiteral("Fasádní")));
        const auto ids = ShadeIds();
        const int row = static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
        ASSERT_LT(row, static_cast<int>(ids.size()));
        form->ListBoxOdstiny->SetItemIndex(row);
        palette->ShowShadeValues(row);
        palette->UpdateGrid();
    }
    int SelectedRow() const { return form->ListBoxOdstiny->ItemIndex(); }

    std::unique_ptr<TTPaleta> palette;
};

const QString NothingCaption = QStringLiteral("Výsledek vyhledávání");
const QString ToleranceCaption = QStringLiteral("Chyba při vkládání parametru");

}  // namespace

TEST_F(SimilarSearchTest, TheColourBoxSearchFindsTheShownColourWithoutASelectedShade)
{
    EXPECT_EQ(palette->LabeledEdit1->text(), QStringLiteral("30"));
    form->ShortOdstinColor->trigger();  // the sort setting is neither read nor changed
    ASSERT_EQ(SelectedRow(), -1);
    ShowColour("125", "25", "211");
    Click(palette->VintorImage2);
    EXPECT_EQ(Rows(), (Rowset{{201, 2}, {202, 2}, {209, 1}, {209, 2}}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(catalogue->ViewMode, 1);
    EXPECT_EQ(form->ListBoxOdstiny->ItemHeight(), 40);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(std::make_pair(palette->DrawGrid1->Col(), palette->DrawGrid1->Row()), std::make_pair(0, 0));
    EXPECT_EQ(palette->LabelOdstin->text(), Utf8ToQString(catalogue->Odstiny[0].jmeno));
    EXPECT_EQ(palette->LabelVejir->text(), Utf8ToQString(catalogue->Odstiny[0].vejir_popis));
    EXPECT_EQ(palette->LabelR->text(), QStringLiteral("125"));  // the searched colour stays
    EXPECT_TRUE(form->ShortOdstinColor->isChecked() && !form->ShortOdstinDB->isChecked());
    EXPECT_TRUE(handedOver.empty());
    ExpectParallel();
}

TEST_F(SimilarSearchTest, TheShadeSearchSelectsTheRememberedShadeInItsOwnFanDeck)
{
    SelectInLeto(209);
    ASSERT_EQ(palette->LabelR->text(), QStringLiteral("125"));
    Tolerances("0", "0", "0");
    Click(palette->VintorImage1);
    ASSERT_EQ(Rows(), (Rowset{{209, 1}, {209, 2}}));
    ASSERT_GE(SelectedRow(), 0);
    EXPECT_EQ(catalogue->Odstiny[static_cast<std::size_t>(SelectedRow())].vejir_id, 2);
    EXPECT_TRUE(host.messages.empty());

    // The remembered shade outside the new range: the first row.
    Tolerances("30", "30", "30");
    ShowColour("250", "250", "250");
    Click(palette->VintorImage1);
    EXPECT_EQ(Rows(), (Rowset{{210, 3}, {211, 3}}));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(SimilarSearchTest, TheShadeSearchWithoutASelectedShadeSearchesNothing)
{
    const auto before = ShadeIds();
    statements.clear();
    ShowColour("125", "25", "211");
    Click(palette->VintorImage1);
    EXPECT_EQ(ShadeIds(), before);
    EXPECT_EQ(catalogue->ViewMode, 0);
    EXPECT_TRUE(statements.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SimilarSearchTest, AToleranceThatIsNoWholeNumberIsReportedOnceAndChangesNothing)
{
    SelectInLeto(209);
    const auto before = ShadeIds();
    const std::array<QString, 3> wrong[] = {{"abc", "30", "30"}, {"30", "", "30"}, {"30", "30", "1.5"}, {"x", "y", "z"}};
    for (const auto& t : wrong) {
        host.messages.clear();
        host.owners.clear();
        Tolerances(t[0], t[1], t[2]);
        Click(palette->VintorImage2);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], std::make_pair(ToleranceCaption, QStringLiteral("Vkládaná hodnota musí být celé číslo.")));
        EXPECT_EQ(host.owners, std::vector<QWidget*>{palette.get()});  // it opens above the palette
        EXPECT_EQ(ShadeIds(), before);
        EXPECT_EQ(catalogue->ViewMode, 0);
    }
    host.messages.clear();
    Tolerances("0", "0", "0");
    Click(palette->VintorImage2);
    EXPECT_EQ(Rows(), (Rowset{{209, 1}, {209, 2}}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SimilarSearchTest, AnEmptyResultIsReportedAndEmptiesTheList)
{
    const QString text = QStringLiteral("V databázi nebyl nalezen žádný podobný odstín.\r\r"
                                        "Zkuste zvětšit toleranci pro vyhledávání podobného odstínu.");
    struct Case {
        const char* what;
        TVintorImage* TTPaleta::*button;
        bool keepsCell;  // the grid's current cell afterwards: as it was, or none
    } cases[] = {
        {"the shade search leaves the grid's selection", &TTPaleta::VintorImage1, true},
        {"the colour-box search clears it", &TTPaleta::VintorImage2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        host.owners.clear();
        SelectInLeto(209);
        const std::pair<int, int> selectedCell = {SelectedRow() % palette->DrawGrid1->ColCount(), 0};
        ASSERT_GT(selectedCell.first, 0);
        ASSERT_EQ(std::make_pair(palette->DrawGrid1->Col(), palette->DrawGrid1->Row()), selectedCell);
        Tolerances("30", "-1", "30");
        Click(palette.get()->*c.button);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], std::make_pair(NothingCaption, text));
        EXPECT_EQ(host.owners, std::vector<QWidget*>{palette.get()});
        EXPECT_TRUE(catalogue->Odstiny.empty());
        EXPECT_EQ(SelectedRow(), -1);
        EXPECT_EQ(catalogue->ViewMode, 1);
        EXPECT_EQ(std::make_pair(palette->DrawGrid1->Col(), palette->DrawGrid1->Row()),
                  c.keepsCell ? selectedCell : std::make_pair(-1, -1));
        ExpectParallel();
        // The list is empty now: the shade search has nothing to start from.
        host.messages.clear();
        Tolerances("30", "30", "30");
        Click(palette->VintorImage1);
        EXPECT_TRUE(catalogue->Odstiny.empty());
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(SimilarSearchTest, ExtremeTolerancesSearchWithoutFailing)
{
    const QString max = QStringLiteral("2147483647"), min = QStringLiteral("-2147483648");
    ShowColour("125", "25", "211");
    Tolerances(max, max, max);
    Click(palette->VintorImage2);
    EXPECT_EQ(Rows(), search_test::RowsOf(search_test::AllShadesInFanDecks(true)));
    Tolerances(min, max, max);
    Click(palette->VintorImage2);
    EXPECT_TRUE(catalogue->Odstiny.empty());
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(SimilarSearchTest, AShownShadeWithoutColourValuesFailsBeforeAnythingChanges)
{
    SelectInLeto(209);
    ShowColour("", "", "");  // as the palette shows a shade without colour values
    const auto before = ShadeIds();
    TModalScript script;
    script.Answer(IDOK);
    Click(palette->VintorImage1);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Zanteva 1.2"));
    EXPECT_EQ(ShadeIds(), before);
    EXPECT_EQ(catalogue->ViewMode, 0);
    EXPECT_TRUE(host.messages.empty());
}

// The two carriage returns of the not-found message break its lines on the message form.
TEST(MessageFormLines, CarriageReturnsBreakTheLines)
{
    struct Case {
        QString text, shown;
    } cases[] = {
        {Utf8ToQString(NothingSimilarText), QStringLiteral("V databázi nebyl nalezen žádný podobný odstín.\n\n"
                                                           "Zkuste zvětšit toleranci pro vyhledávání podobného odstínu.")},
        {QStringLiteral("a\r\nb\nc"), QStringLiteral("a\nb\nc")},
    };
    for (const Case& c : cases) {
        const auto form = CreateMessageDialog(c.text, TMsgDlgType::mtError, mbOK);
        QStringList texts;
        for (const QLabel* label : form->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        EXPECT_EQ(texts, QStringList{c.shown});
    }
}
