/*
 * Builds the catalogue window with its two pop-up menus, ties the menu and list events to their
 * handlers, and fills the fan-deck list. The filter and sort choices live in the session, not in
 * the menu items: a filter command changes the session's filter, ShowMarks copies the choices to
 * the menu, and LoadVejire refills the list and goes on to the first fan deck's paint kinds and
 * shades. The constructor only builds and connects; loading starts with FormCreate.
 */
#include "catalogue/windows/catalogue_form.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include "catalogue/type_ahead.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"

// It stays on top of the other windows, with a system menu and a minimize box.
Tbarvy::Tbarvy(TCatalogue& Catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      catalogue_(Catalogue)
{
    // Comes first, because it creates the widgets that all the following steps size, colour or
    // connect.
    setupUi(this);
    setGeometry(858, 243, 216, 506);  // the stored description keeps only the size
    SetUpDrawing();
    // Must run before the connecting steps, which use its actions. It also disables three items
    // that ConnectPaletteOpeners and SetUpSearches enable again.
    CreateMenus();
    ConnectHandlers();
    ConnectShadeHandlers();
    ConnectPaletteOpeners();
    SetUpSearches();
}

// Defined here rather than in the header because the header only declares TTypeAhead, and
// destroying the two unique_ptr members needs the complete type.
Tbarvy::~Tbarvy() = default;

// The window is the parent of both menus, and each menu owns its actions, so the member pointers
// stay valid as long as the window does and nothing is deleted by hand.
void Tbarvy::CreateMenus()
{
    auto add = [this](QMenu* menu, const char* name, const QString& caption, bool checkable) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(checkable);
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };
    PopupMenuVejire = new QMenu(this);
    PopupMenuVejire->setObjectName(QStringLiteral("PopupMenuVejire"));
    OnlyAlkyd = add(PopupMenuVejire, "OnlyAlkyd", QStringLiteral("Zobrazit pouze alkydové vějíře"), true);
    OnlyDisperz = add(PopupMenuVejire, "OnlyDisperz", QStringLiteral("Zobrazit pouze disperzní vějíře"), true);
    AlkydDisperz = add(PopupMenuVejire, "AlkydDisperz", QStringLiteral("Zobrazit alkydové i disperzní vějíře"), true);
    N1 = separator(PopupMenuVejire, "N1");
    ShowVlastniVejire = add(PopupMenuVejire, "ShowVlastniVejire", QStringLiteral("Zobrazit vlastní vějíře"), true);
    N2 = separator(PopupMenuVejire, "N2");
    Zobrazitpaletuodstnvje1 =
        add(PopupMenuVejire, "Zobrazitpaletuodstnvje1", QStringLiteral("Zobrazit paletu odstínů vějíře"), false);
    N3 = separator(PopupMenuVejire, "N3");
    VejireReload = add(PopupMenuVejire, "VejireReload", QStringLiteral("Znovunačtení všech vějířů"), false);

    PopupMenuOdstiny = new QMenu(this);
    PopupMenuOdstiny->setObjectName(QStringLiteral("PopupMenuOdstiny"));
    ShowInPalete = add(PopupMenuOdstiny, "ShowInPalete", QStringLiteral("Zobrazit odstíny v paletě [Dvojklik]"), false);
    ShowVejirFromOdstin =
        add(PopupMenuOdstiny, "ShowVejirFromOdstin", QStringLiteral("Zobrazit celý vějíř podle zvoleného odstínu"), false);
    N4 = separator(PopupMenuOdstiny, "N4");
    ShortOdstinName = add(PopupMenuOdstiny, "ShortOdstinName", QStringLiteral("Setřídit odstíny podle jména"), true);
    ShortOdstinDB =
        add(PopupMenuOdstiny, "ShortOdstinDB", QStringLiteral("Setřídit odstíny podle vložení v databázi"), true);
    ShortOdstinColor =
        add(PopupMenuOdstiny, "ShortOdstinColor", QStringLiteral("Setřídit odstíny podle barvy odstínu"), true);
    // The palette and the colour sort come with the palette window and the searches.
    for (QAction* later : {Zobrazitpaletuodstnvje1, ShowInPalete, ShortOdstinColor}) later->setEnabled(false);
    // Gives the menus their first marks from the session, before any command has run.
    ShowMarks();
}

void Tbarvy::ConnectHandlers()
{
    // A menu item flips its own mark before it reports the click: the handler's marks are put
    // back on it whatever the handler does.
    auto bind = [this](QAction* action, auto handler) {
        // The handler is captured by value because the connection outlives this function. Its type
        // is left open so that commands returning void and VejireReloadClick, which returns bool,
        // can both be bound; the result is dropped here.
        connect(action, &QAction::triggered, this, [this, handler] {
            RunHandler([&] { (this->*handler)(); });
            ShowMarks();
        });
    };
    bind(OnlyAlkyd, &Tbarvy::OnlyAlkydClick);
    bind(OnlyDisperz, &Tbarvy::OnlyDisperzClick);
    bind(AlkydDisperz, &Tbarvy::AlkydDisperzClick);
    bind(ShowVlastniVejire, &Tbarvy::ShowVlastniVejireClick);
    bind(VejireReload, &Tbarvy::VejireReloadClick);
    bind(ShowVejirFromOdstin, &Tbarvy::ShowVejirFromOdstinClick);
    bind(ShortOdstinName, &Tbarvy::ShortOdstinNameClick);
    bind(ShortOdstinDB, &Tbarvy::ShortOdstinDBClick);

    ListBoxFirmy->OnClick = [this](TListBox*) { RunHandler([this] { ListBoxFirmyClick(); }); };
    // The activated signal comes from a choice made by the user and not from an index set in code,
    // so filling the box does not start a shade load.
    connect(ComboBoxDruhBarvy, &QComboBox::activated, this, [this] { RunHandler([this] { ComboBoxDruhBarvyChange(); }); });

    auto popupOn = [this](TListBox* list, QMenu* menu) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area reports the position relative to its viewport, so the viewport does the
        // mapping to the screen. popup returns at once and the chosen action arrives later through
        // its triggered signal.
        connect(list, &QWidget::customContextMenuRequested, this,
                [list, menu](const QPoint& pos) { menu->popup(list->viewport()->mapToGlobal(pos)); });
    };
    popupOn(ListBoxFirmy, PopupMenuVejire);
    popupOn(ListBoxOdstiny, PopupMenuOdstiny);
}

// Makes the menus follow the session. The three kind items exclude one another, as do the three
// sort items, because each compares the same value with a different constant; the item for own fan
// decks is independent. Call it after every change to Filter or Order.
void Tbarvy::ShowMarks()
{
    const TVejirFilter& filter = catalogue_.Filter;
    const TShadeOrder order = catalogue_.Order;
    const std::pair<QAction*, bool> marks[] = {
        {OnlyAlkyd, filter.Kinds == TVejirKinds::Alkyd},
        {OnlyDisperz, filter.Kinds == TVejirKinds::Dispersion},
        {AlkydDisperz, filter.Kinds == TVejirKinds::Both},
        {ShowVlastniVejire, filter.ShowVlastniVejire},
        {ShortOdstinName, order == TShadeOrder::Name},
        {ShortOdstinDB, order == TShadeOrder::Database},
        {ShortOdstinColor, order == TShadeOrder::Colour},
    };
    for (const auto& [action, on] : marks) {
        // setChecked emits toggled when a mark changes. The blocker holds that back for one action
        // at a time and lets go at the end of each pass.
        const QSignalBlocker quiet(action);
        action->setChecked(on);
    }
}

void Tbarvy::FormCreate()
{
    // Has to be set before the window is first shown, because FormShow copies it into both timers.
    TypeAheadDelay = 1500;
    // Start-up processes no messages while it creates the windows.
    pumpRows_ = false;
    RunHandler([this] { LoadVejire(); });
    pumpRows_ = true;
}

bool Tbarvy::LoadVejire()
{
    // Checked before the list is cleared, so nothing is read from a database that fails the check.
    if (!catalogue_.ConnectUsable()) {
        ApplicationMessageBox(QStringLiteral("Špatná databáze! Kontaktujte výrobce programu."), TApplication::Title(),
                              MB_OK);
        catalogue_.Disconnect();
        Halt(0);
    }
    ListBoxFirmy->Clear();
    // Rows are added in the order the session delivers the fan decks. Drawing looks up the record
    // by row number, so sorting or skipping rows here would put badges on the wrong names.
    catalogue_.LoadVejire([this](const TVejir& vejir) { ListBoxFirmy->Add(Utf8ToQString(vejir.jmeno)); });
    ListBoxFirmy->SetItemIndex(0);
    // Selecting a row from code does not stand in for a click, so the handler is called directly.
    // Its false is passed on to the caller.
    return ListBoxFirmyClick();
}

// The filter is set before the reload, which reads it, and the marks are shown before the load
// begins. The choice about own fan decks stays as it was.
void Tbarvy::ChooseKinds(TVejirKinds Kinds)
{
    catalogue_.Filter.Kinds = Kinds;
    ShowMarks();
    LoadVejire();
}

void Tbarvy::OnlyAlkydClick() { ChooseKinds(TVejirKinds::Alkyd); }

void Tbarvy::OnlyDisperzClick() { ChooseKinds(TVejirKinds::Dispersion); }

void Tbarvy::AlkydDisperzClick() { ChooseKinds(TVejirKinds::Both); }

void Tbarvy::ShowVlastniVejireClick()
{
    // Flips the session's value, not the menu item's mark: with false stored, a click stores true,
    // whatever the item has done to its own mark meanwhile.
    catalogue_.Filter.ShowVlastniVejire = !catalogue_.Filter.ShowVlastniVejire;
    ShowMarks();
    LoadVejire();
}

bool Tbarvy::VejireReloadClick()
{
    // Puts the whole filter back to its defaults, so both the kind and the choice about own fan
    // decks are reset before the reload.
    catalogue_.Filter = TVejirFilter{};
    ShowMarks();
    return LoadVejire();
}
