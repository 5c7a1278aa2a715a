// The catalogue window working for a layer: showing the layer's shade, handing clicked shades
// over to it and storing the typed quantity, against a main window of the test's own.
#include <QMetaObject>
#include <QtTest/QTest>

#include "catalogue/shade_handover.h"
#include "catalogue/windows/catalogue_fixture.h"
#include "catalogue/windows/main_window_host.h"
#include "platform/cp1250.h"

using namespace catalogue_test;

void PrintTo(const TLayerShade& s, std::ostream* os)
{
    *os << "{colour " << s.Color << ", shade " << s.OdstinId << ", fan deck " << s.VejirId << ", paint kind "
        << s.FirmaId << ", quantity " << s.Quantity << "}";
}

namespace {

// The main window as the catalogue window sees it: it keeps a project, stores shades as the
// real one does and records what it was asked.
class TTestHost : public TMainWindowHost {
public:
    struct TMessage {
        QString caption, text;
        TMsgDlgType type;
        unsigned buttons;
        int defaultResult, helpContext;
        QWidget* owner;
    };

    const TProject& Project() const override { return project; }
    void SetLayerShade(int Index, const TLayerShade& Shade) override
    {
        stored.push_back({Index, Shade});
        StoreLayerShade(project.Layers, Index, Shade);
    }
    void SetLayerQuantity(int Index, std::int32_t Quantity) override
    {
        quantities.push_back({Index, Quantity});
        if (Index >= 0 && static_cast<std::size_t>(Index) < project.Layers.size())
            project.Layers[static_cast<std::size_t>(Index)].Quantity = Quantity;
    }
    bool GiveFreeColour(TColor) override { return false; }
    int ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType DlgType, unsigned Buttons,
                          int DefaultResult, int HelpContext, QWidget* Owner) override
    {
        messages.push_back({Caption, Msg, DlgType, Buttons, DefaultResult, HelpContext, Owner});
        return IDOK;
    }

    TProject project;
    std::vector<std::pair<int, TLayerShade>> stored;
    std::vector<std::pair<int, std::int32_t>> quantities;
    std::vector<TMessage> messages;
};


TLayer LayerWith(const std::string& utf8Name, std::int32_t odstin, std::int32_t vejir, std::int32_t firma,
                 std::int32_t quantity = 0)
{
    TLayer layer;
    InitDefaultLayer(layer);
    layer.Name = cp1250::FromUtf8(utf8Name);
    layer.OdstinId = odstin;
    layer.VejirId = vejir;
    layer.FirmaId = firma;
    layer.Quantity = quantity;
    return layer;
}

// The small catalogue with "Podzim" also as an alkyd fan deck, which offers "Lazura" and its shade.
const std::string CatalogueWithTwoPodzims = SmallCatalogue +
                                            "INSERT INTO Vejir VALUES (8, 'Podzim', 'a', 0);\n"
                                            "INSERT INTO Firma_in_vejir VALUES (3, 8);\n"
                                            "INSERT INTO Odstin_in_vejir VALUES (21, 8, 3);\n";
// Every fan deck once per name, type and own mark, without the filters.
const QStringList DistinctFanDecks = {"Jaro", "Podzim", "Zima", "Podzim", "Prázdný", "Vlastní zahrada", "Cizí"};

class ShadeHandoverTest : public CatalogueFormTest {
protected:
    void SetUp() override
    {
        SetMainWindowHost(&host);
        host.project.Layers = {LayerWith("Originál", -1, -1, -1), LayerWith("Fasáda", -1, -1, -1),
                               LayerWith("Okna", -1, -1, -1)};
    }
    void TearDown() override { SetMainWindowHost(nullptr); }

    int FanDeckRow(const QString& name) const { return static_cast<int>(form->ListBoxFirmy->Items().indexOf(name)); }

    int ShadeRow(std::int32_t id) const
    {
        const std::vector<std::int32_t> ids = ShadeIds();
        const auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    }

    // The user's choice of a shade: its fan deck, its paint kind, then the shade itself.
    void ChooseShade(const QString& fanDeck, const QString& paintKind, std::int32_t shade)
    {
        ClickFanDeck(FanDeckRow(fanDeck));
        PickPaintKind(PaintKindIndex(paintKind));
        const int row = ShadeRow(shade);
        ASSERT_GE(row, 0) << "shade " << shade;
        ClickRow(form->ListBoxOdstiny, row);
    }

    void PressEnter(const QString& text)
    {
        form->Edit1->setText(text);
        QTest::keyClick(form->Edit1, Qt::Key_Return);
    }

    void ExpectQuantityRefused(std::size_t messages)
    {
        ASSERT_EQ(host.messages.size(), messages);
        const TTestHost::TMessage& m = host.messages.back();
        EXPECT_EQ(m.caption, QStringLiteral("Chyba při vkládání parametru"));
        EXPECT_EQ(m.text, QStringLiteral("Vkládaná hodnota musí být celé číslo."));
        EXPECT_EQ(m.type, TMsgDlgType::mtError);
        EXPECT_EQ(m.buttons, unsigned(mbOK));
        EXPECT_EQ(m.defaultResult, 0);
        EXPECT_EQ(m.helpContext, 0);
        EXPECT_EQ(m.owner, form.get());  // it opens above the catalogue window
    }

    TLayer& Layer(int i) { return host.project.Layers.at(static_cast<std::size_t>(i)); }

    TTestHost host;
};

}  // namespace

TEST_F(ShadeHandoverTest, AClickedShadeGoesToTheBoundLayerWithItsKeysAndTheTypedQuantity)
{
    struct Case {
        const char* fanDeck;
        const char* paintKind;
        std::int32_t shade;
        const char* quantity;
        TLayerShade stored;
        const char* notice;
    } cases[] = {
        {"Podzim", "Fasádní", 32, "25", {0xFF0000, 32, 3, 1, 25}, ""},
        {"Vlastní zahrada", "Fasádní", 41, " -7", {-1, 41, 4, 1, -7}, "Namíchá prodejce"},
        // A green without its value (300) adds up as the catalogue's three values do.
        {"Vlastní zahrada", "Fasádní", 42, "+3", {100 + 256 * 300 + 65536 * 140, 42, 4, 1, 3}, ""},
        // The first "Jaro" (id 1) is listed; the shade belongs to the second one (id 2).
        {"Jaro", "Lazura", 21, "0", {93 + 256 * 64 + 65536 * 55, 21, 2, 3, 0}, ""},
    };
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    form->ShowForLayer(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shade);
        host.stored.clear();
        form->Edit1->setText(c.quantity);
        ChooseShade(c.fanDeck, c.paintKind, c.shade);
        ASSERT_EQ(host.stored.size(), 1u);
        EXPECT_EQ(host.stored[0].first, 1);
        EXPECT_EQ(host.stored[0].second, c.stored);
        EXPECT_EQ(form->OdstinPoznamky->text(), QString::fromUtf8(c.notice));
        EXPECT_EQ(Layer(1).PaintColor, c.stored.Color);
        EXPECT_EQ(Layer(2).OdstinId, -1);
    }
    // The same shade clicked again is handed over again.
    ClickRow(form->ListBoxOdstiny, form->ListBoxOdstiny->ItemIndex());
    EXPECT_EQ(host.stored.size(), 2u);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ShadeHandoverTest, EnterStoresAWholeNumberAndRefusesAnyOtherText)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> quantity;
    } cases[] = {
        {"25", 25}, {" -7", -7}, {"+3", 3},
        {"", std::nullopt}, {"2,5", std::nullopt}, {"abc", std::nullopt}, {"25 ", std::nullopt},
        {"2147483648", std::nullopt},
    };
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    form->ShowForLayer(1);
    ClickFanDeck(FanDeckRow("Podzim"));
    std::size_t messages = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Layer(1).Quantity = 11;
        host.stored.clear();
        PressEnter(QString::fromUtf8(c.text));
        EXPECT_TRUE(host.stored.empty());  // Enter hands nothing over and repaints nothing
        EXPECT_EQ(form->Edit1->text(), QString::fromUtf8(c.text));
        if (c.quantity) {
            EXPECT_EQ(Layer(1).Quantity, *c.quantity);
            EXPECT_EQ(host.messages.size(), messages);
            continue;
        }
        EXPECT_EQ(Layer(1).Quantity, 11);
        ExpectQuantityRefused(++messages);
        // A shade handed over with that text is refused before anything of it is stored.
        const TLayer before = Layer(1);
        ClickRow(form->ListBoxOdstiny, 0);
        EXPECT_TRUE(host.stored.empty());
        EXPECT_EQ(Layer(1), before);
        ExpectQuantityRefused(++messages);
    }
}

TEST_F(ShadeHandoverTest, ShowForLayerSelectsTheLayersFanDeckPaintKindAndShade)
{
    struct Case {
        const char* what;
        TLayer layer;
        int fanDeckRow;                  // in DistinctFanDecks
        QStringList paintKinds;
        int paintKind;
        std::vector<std::int32_t> shades;
        int shade;
        const char* unit;
    } cases[] = {
        {"a shade of its paint kind", LayerWith("Fasáda", 33, 3, 2, 12), 3, {"Email", "Fasádní"}, 0, {31, 33}, 1, "kg"},
        {"another paint kind", LayerWith("Fasáda", 34, 3, 1, 5), 3, {"Email", "Fasádní"}, 1, {31, 32, 33, 34}, 3, "l"},
        {"a paint kind no longer offered: the first one", LayerWith("Fasáda", 31, 3, 3, 5), 3, {"Email", "Fasádní"}, 0,
         {31, 33}, 0, "kg"},
        {"a shade not among the loaded ones", LayerWith("Fasáda", 34, 3, 2, 5), 3, {"Email", "Fasádní"}, 0, {31, 33},
         -1, "kg"},
        // "Podzim" is an alkyd and a dispersion fan deck: the dispersion one is shown, also for
        // the alkyd one's shade, which it does not hold.
        {"a name of two types", LayerWith("Fasáda", 21, 8, 3, 5), 3, {"Email", "Fasádní"}, 0, {31, 33}, -1, "kg"},
        {"a name listed twice", LayerWith("Fasáda", 21, 2, 3, 1), 0, {"Email", "Fasádní", "Lazura"}, 2, {21}, 0, "ml"},
        // A free colour of the palette (keys 0): no fan deck has the id 0.
        {"a free colour", LayerWith("Fasáda", 0, 0, 0, 7), -1, {}, -1, {}, -1, "Kg"},
    };
    BuildCatalogue(CatalogueWithTwoPodzims);
    TModalScript noBox;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreateForm();
        form->OnlyAlkyd->trigger();
        form->OdstinPoznamky->setText("poznámka");
        host.project.Layers[1] = c.layer;
        statements.clear();
        form->ShowForLayer(1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Fasáda"));
        EXPECT_EQ(form->BoundLayer(), 1);
        ASSERT_GE(statements.size(), 2u);
        EXPECT_EQ(statements[0], "SELECT vejir_jmeno FROM Vejir WHERE vejir_id = :id");
        EXPECT_EQ(statements[1],
                  "SELECT DISTINCT(vejir_jmeno), vejir_typ, vejir_vlastni FROM Vejir ORDER BY vejir_typ, vejir_jmeno;");
        // Every fan deck, whatever the filter's mark (which stays), none with an id.
        EXPECT_EQ(form->ListBoxFirmy->Items(), DistinctFanDecks);
        EXPECT_TRUE(form->OnlyAlkyd->isChecked());
        for (const TVejir& v : catalogue->Vejire) EXPECT_EQ(v.id, 0);
        EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), c.fanDeckRow);
        EXPECT_EQ(PaintKinds(), c.paintKinds);
        EXPECT_EQ(form->ComboBoxDruhBarvy->currentIndex(), c.paintKind);
        EXPECT_EQ(ShadeIds(), c.shades);
        EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), c.shade);
        EXPECT_EQ(form->LabelJednotka->text(), QString::fromUtf8(c.unit));
        EXPECT_EQ(form->Edit1->text(), QString::number(c.layer.Quantity));
        // Showing selects only: nothing is handed over, the notice stays.
        EXPECT_TRUE(host.stored.empty());
        EXPECT_EQ(form->OdstinPoznamky->text(), QStringLiteral("poznámka"));
        ExpectParallel();
        form.reset();
    }
}

TEST_F(ShadeHandoverTest, ALayerWithoutAShadeOnlyBindsTheWindow)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    ClickFanDeck(FanDeckRow("Podzim"));
    PickPaintKind(PaintKindIndex("Fasádní"));
    ClickRow(form->ListBoxOdstiny, 2);  // before any binding: nothing is stored
    EXPECT_EQ(form->BoundLayer(), -1);
    EXPECT_TRUE(host.stored.empty());
    form->Edit1->setText("42");
    const QStringList fanDecks = form->ListBoxFirmy->Items();
    const std::vector<std::int32_t> shades = ShadeIds();
    for (std::int32_t none : {0, 1, 2}) {  // each key in turn is -1
        SCOPED_TRACE(none);
        std::int32_t keys[] = {34, 3, 1};
        keys[none] = -1;
        host.project.Layers[2] = LayerWith("Okna s dlouhým jménem", keys[0], keys[1], keys[2], 5);
        statements.clear();
        form->ShowForLayer(2);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Okna s dlouhým jménem"));
        EXPECT_TRUE(statements.empty());
        EXPECT_EQ(form->ListBoxFirmy->Items(), fanDecks);
        EXPECT_EQ(ShadeIds(), shades);
        EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), 2);
        EXPECT_EQ(form->Edit1->text(), QStringLiteral("42"));
    }
    // The next shade takes the field's quantity.
    ClickRow(form->ListBoxOdstiny, 1);
    ASSERT_EQ(host.stored.size(), 1u);
    EXPECT_EQ(host.stored[0].first, 2);
    EXPECT_EQ(host.stored[0].second.Quantity, 42);
    // Row 0 is bound like any other layer.
    form->ShowForLayer(0);
    ClickRow(form->ListBoxOdstiny, 1);
    EXPECT_EQ(host.stored.back().first, 0);
}

// A window that kept the index of its layer must not write into the layer that took that index
// or past the end of the list.
TEST_F(ShadeHandoverTest, TheBindingEndsWhenTheLayersAreRemovedOrReplaced)
{
    struct Case {
        const char* what;
        std::function<void(TProject&)> change;
    } cases[] = {
        {"the layer before it removed",
         [](TProject& p) {
             p.Layers.erase(p.Layers.begin() + 1);
             p.NoteLayersReplaced();
         }},
        {"the layer itself removed",
         [](TProject& p) {
             p.Layers.erase(p.Layers.begin() + 2);
             p.NoteLayersReplaced();
         }},
        {"the layers after it removed",
         [](TProject& p) {
             p.Layers.resize(2);
             p.NoteLayersReplaced();
         }},
        {"another project opened",
         [](TProject& p) {
             p.Layers = {LayerWith("Originál", -1, -1, -1), LayerWith("Stěna", -1, -1, -1),
                         LayerWith("Strop", -1, -1, -1)};
             p.NoteLayersReplaced();
         }},
    };
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    ClickFanDeck(FanDeckRow("Podzim"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.project.Layers = {LayerWith("Originál", -1, -1, -1), LayerWith("Fasáda", -1, -1, -1),
                               LayerWith("Okna", -1, -1, -1), LayerWith("Střecha", -1, -1, -1)};
        form->ShowForLayer(2);
        c.change(host.project);
        const TLayerList before = host.project.Layers;
        host.stored.clear();
        EXPECT_EQ(form->BoundLayer(), -1);
        ClickRow(form->ListBoxOdstiny, 0);
        PressEnter("17");
        EXPECT_TRUE(host.stored.empty());
        EXPECT_EQ(host.project.Layers, before);
        EXPECT_TRUE(host.messages.empty());
        // The next binding works again.
        form->ShowForLayer(1);
        ClickRow(form->ListBoxOdstiny, 0);
        ASSERT_EQ(host.stored.size(), 1u);
        EXPECT_EQ(host.stored[0].first, 1);
    }
}

// The shade loads let other handlers run: a ShowForLayer made meanwhile wins, and the older one
// shows nothing more once its load ends.
TEST_F(ShadeHandoverTest, ASecondShowForLayerDuringTheLoadOfTheFirstWins)
{
    struct Case {
        const char* what;
        TLayer second;
        int fanDeckRow;
        QString paintKind;
        std::vector<std::int32_t> shades;
        int shade;
        QString quantity;
    } cases[] = {
        {"a layer with a shade", LayerWith("Okna", 21, 2, 3, 8), 0, "Lazura", {21}, 0, "8"},
        // The first load goes on to its end, then applies nothing: its fan deck stays in its
        // first paint kind.
        {"a layer without one", LayerWith("Okna", -1, -1, -1, 8), 2, "Email", {31, 33}, -1, "3"},
    };
    BuildCatalogue();
    TModalScript noBox;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreateForm();
        form->Edit1->setText("3");
        host.project.Layers[1] = LayerWith("Fasáda", 34, 3, 1, 12);  // not the first paint kind
        host.project.Layers[2] = c.second;
        int ran = 0;
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                ++ran;
                form->ShowForLayer(2);
            },
            Qt::QueuedConnection);
        form->ShowForLayer(1);
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Okna"));
        EXPECT_EQ(form->BoundLayer(), 2);
        EXPECT_EQ(form->ListBoxFirmy->ItemIndex(), c.fanDeckRow);
        EXPECT_EQ(form->ComboBoxDruhBarvy->currentText(), c.paintKind);
        EXPECT_EQ(ShadeIds(), c.shades);
        EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), c.shade);
        EXPECT_EQ(form->Edit1->text(), c.quantity);
        EXPECT_TRUE(form->ListBoxOdstiny->updatesEnabled());
        ExpectParallel();
        form.reset();
    }
}

// The rows of a search belong to different fan decks: a click offers the paint kinds of the
// clicked shade's own fan deck and stores the first of them.
TEST_F(ShadeHandoverTest, AClickInTheResultViewTakesThePaintKindsOfTheShadesFanDeck)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    form->ShowForLayer(1);
    ClickFanDeck(FanDeckRow("Podzim"));
    PickPaintKind(PaintKindIndex("Fasádní"));
    ASSERT_EQ(form->LabelJednotka->text(), QStringLiteral("l"));
    // As a search leaves the list.
    const std::vector<TOdstin> found = {
        {21, "Lazura ořech", 93, 64, 55, "", 2, "[A] Jaro"},
        {71, "Mrazivá", 200, 220, 255, "", 7, "[A] Zima"},
        {99, "Bez druhu", 1, 2, 3, "", 5, "[D] Prázdný"},
        {41, "Na objednávku", 300, 300, 300, "Namíchá prodejce", 4, "[D] Vlastní zahrada"},
    };
    form->ListBoxOdstiny->Clear();
    catalogue->Odstiny = found;
    for (const TOdstin& o : found) form->ListBoxOdstiny->Add(Utf8ToQString(o.jmeno));
    catalogue->ViewMode = 1;
    form->ListBoxOdstiny->SetItemHeight(40);
    struct Case {
        int row;
        QStringList paintKinds;
        TLayerShade stored;
    } cases[] = {
        {0, {"Lazura"}, {93 + 256 * 64 + 65536 * 55, 21, 2, 3, 0}},
        {1, {"Email"}, {200 + 256 * 220 + 65536 * 255, 71, 7, 2, 0}},
        // A fan deck without paint kinds: the layer gets no paint kind.
        {2, {}, {1 + 256 * 2 + 65536 * 3, 99, 5, -1, 0}},
        {3, {"Fasádní"}, {-1, 41, 4, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        host.stored.clear();
        ClickRow(form->ListBoxOdstiny, c.row);
        EXPECT_EQ(PaintKinds(), c.paintKinds);
        EXPECT_EQ(form->ComboBoxDruhBarvy->currentIndex(), c.paintKinds.isEmpty() ? -1 : 0);
        ASSERT_EQ(host.stored.size(), 1u);
        EXPECT_EQ(host.stored[0].second, c.stored);
        EXPECT_EQ(form->LabelJednotka->text(), QStringLiteral("l"));  // no paint kind was picked
    }
    EXPECT_EQ(form->ListBoxOdstiny->ItemHeight(), 40);
    // A fan deck's shades are shown in the fan-deck view again.
    ClickFanDeck(FanDeckRow("Podzim"));
    EXPECT_EQ(catalogue->ViewMode, 0);
    EXPECT_EQ(form->ListBoxOdstiny->ItemHeight(), 31);
    // There the paint kinds stay as the fan deck offers them.
    PickPaintKind(PaintKindIndex("Fasádní"));
    ClickRow(form->ListBoxOdstiny, 0);
    EXPECT_EQ(PaintKinds(), (QStringList{"Email", "Fasádní"}));
    EXPECT_EQ(host.stored.back().second.FirmaId, 1);
}
