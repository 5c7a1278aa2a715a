#include "catalogue/windows/catalogue_form.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include "catalogue/catalogue_queries.h"
#include "catalogue/type_ahead.h"
#include "platform/connection_settings.h"
#include "platform/firebird_client.h"
#include "platform/firebird_environment.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"

// It stays on top of the other windows, with a system menu and a minimize box.
Tbarvy::Tbarvy(QWidget* parent, const QString& ProgramDir)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ProgramFolder(ProgramDir)
{
    setupUi(this);
    setGeometry(858, 243, 216, 506);  // the stored description keeps only the size
    SetUpDrawing();
    CreateMenus();
    ConnectHandlers();
    ConnectShadeHandlers();
    ConnectPaletteOpeners();

    // The engine reads its environment when the library loads.
    const TConnectionSettings settings = ReadConnectionSettings(ProgramFolder);
    PrepareFirebirdEnvironment();
    IBDatabase1 = std::make_unique<TIBDatabase>(LoadFbClient(settings.ClientLibrary));
    IBDatabase1->Params.UserName = settings.UserName;
    IBDatabase1->Params.Password = settings.Password;
    IBTransaction1 = &IBDatabase1->DefaultTransaction();
    IBQuery1 = std::make_unique<TIBQuery>(*IBDatabase1);
    SetUpSearches();
}

Tbarvy::~Tbarvy()
{
    IBQuerySearch.reset();
    IBQuery1.reset();
    IBDatabase1.reset();
}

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
    ShowMarks();
}

void Tbarvy::ConnectHandlers()
{
    // A menu item flips its own mark before it reports the click: the handler's marks are put
    // back on it whatever the handler does.
    auto bind = [this](QAction* action, auto handler) {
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
    connect(ComboBoxDruhBarvy, &QComboBox::activated, this, [this] { RunHandler([this] { ComboBoxDruhBarvyChange(); }); });

    auto popupOn = [this](TListBox* list, QMenu* menu) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [list, menu](const QPoint& pos) { menu->popup(list->viewport()->mapToGlobal(pos)); });
    };
    popupOn(ListBoxFirmy, PopupMenuVejire);
    popupOn(ListBoxOdstiny, PopupMenuOdstiny);
}

void Tbarvy::ShowMarks()
{
    const std::pair<QAction*, bool> marks[] = {
        {OnlyAlkyd, FilterMarks.OnlyAlkyd},   {OnlyDisperz, FilterMarks.OnlyDisperz},
        {AlkydDisperz, FilterMarks.AlkydDisperz}, {ShowVlastniVejire, FilterMarks.ShowVlastniVejire},
        {ShortOdstinName, SortMarks.Name},    {ShortOdstinDB, SortMarks.DB},
        {ShortOdstinColor, SortMarks.Color},
    };
    for (const auto& [action, on] : marks) {
        const QSignalBlocker quiet(action);
        action->setChecked(on);
    }
}

void Tbarvy::FormCreate()
{
    TypeAheadDelay = 1500;
    // Start-up processes no messages while it creates the windows.
    pumpRows_ = false;
    RunHandler([this] { LoadVejire(); });
    pumpRows_ = true;
}

bool Tbarvy::LoadVejire()
{
    IBDatabase1->DatabaseName = QStringToUtf8(ProgramFolder) + "/kvelo.dat";
    IBDatabase1->Open();
    if (!CatalogueVersionIsUsable(*IBQuery1)) {
        ApplicationMessageBox(QStringLiteral("Špatná databáze! Kontaktujte výrobce programu."), TApplication::Title(),
                              MB_OK);
        IBQuery1.reset();
        IBDatabase1.reset();  // disconnects
        Halt(0);
    }
    ListBoxFirmy->Clear();
    Vejire.clear();
    ReadVejire(*IBQuery1, FilterMarks, [this](TVejir&& vejir) {
        ListBoxFirmy->Add(Utf8ToQString(vejir.jmeno));
        Vejire.push_back(std::move(vejir));
    });
    ListBoxFirmy->SetItemIndex(0);
    return ListBoxFirmyClick();
}

void Tbarvy::OnlyAlkydClick()
{
    FilterMarks.OnlyAlkyd = true;
    FilterMarks.OnlyDisperz = false;
    FilterMarks.AlkydDisperz = false;
    ShowMarks();
    LoadVejire();
}

void Tbarvy::OnlyDisperzClick()
{
    FilterMarks.OnlyDisperz = true;
    FilterMarks.OnlyAlkyd = false;
    FilterMarks.AlkydDisperz = false;
    ShowMarks();
    LoadVejire();
}

void Tbarvy::AlkydDisperzClick()
{
    FilterMarks.AlkydDisperz = true;
    FilterMarks.OnlyDisperz = false;
    FilterMarks.OnlyAlkyd = false;
    ShowMarks();
    LoadVejire();
}

void Tbarvy::ShowVlastniVejireClick()
{
    FilterMarks.ShowVlastniVejire = !FilterMarks.ShowVlastniVejire;
    ShowMarks();
    LoadVejire();
}

bool Tbarvy::VejireReloadClick()
{
    FilterMarks = TVejirFilter{};
    ShowMarks();
    return LoadVejire();
}
