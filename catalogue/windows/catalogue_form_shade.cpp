// The catalogue window's layer: binding the window to a layer and showing that layer's shade,
// handing a clicked shade over to the layer, and the quantity typed for it.
#include <QSignalBlocker>

#include "catalogue/shade_handover.h"
#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/main_window_host.h"
#include "platform/handler.h"
#include "platform/qt_text.h"
#include "platform/whole_number.h"

void Tbarvy::ConnectShadeHandlers()
{
    ListBoxOdstiny->OnClick = [this](TListBox*) { RunHandler([this] { ListBoxOdstinyClick(); }); };
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        char key = 13;
        RunHandler([&] { Edit1KeyPress(key); });
    });
}

// The main window is asked only once the window has been bound to one of its layers.
int Tbarvy::BoundLayer() const { return catalogue_.Bound() ? catalogue_.BoundLayer(MainWindowHost().Project()) : -1; }

void Tbarvy::ShowBinding()
{
    if (BoundLayer() < 0) setWindowTitle(QStringLiteral("Žádná vrstva"));
}

void Tbarvy::ShowForLayer(std::int32_t Index)
{
    const TProject& project = MainWindowHost().Project();
    // Read once: the loads below let other handlers run, which may change or replace the layers.
    const TLayer layer = project.Layers.at(static_cast<std::size_t>(Index));
    const std::uint64_t call = catalogue_.BindLayer(Index, project.LayerListSerial);
    auto superseded = [this, call] { return catalogue_.ShowSuperseded(call); };

    setWindowTitle(FromCp1250(layer.Name));
    show();
    raise();
    activateWindow();
    if (layer.OdstinId == -1 || layer.VejirId == -1 || layer.FirmaId == -1) return;

    // The layer's fan deck by its name among all fan decks, the filters regardless; of a name
    // listed as alkyd and as dispersion the later row, the dispersion one, is chosen.
    const std::string name = catalogue_.VejirName(layer.VejirId);
    ListBoxFirmy->Clear();
    int chosen = -1;
    catalogue_.LoadAllVejire([&](const TVejir& vejir) {
        if (vejir.jmeno == name) chosen = ListBoxFirmy->Count();
        ListBoxFirmy->Add(Utf8ToQString(vejir.jmeno));
    });
    ListBoxFirmy->SetItemIndex(chosen);
    if (!ListBoxFirmyClick() || superseded()) return;

    if (!catalogue_.Firmy.empty()) {
        const int kind = LastIndexWith(catalogue_.Firmy, layer.FirmaId, [](const TFirma& f) { return f.id; });
        if (kind >= 0) {
            const QSignalBlocker quiet(ComboBoxDruhBarvy);
            ComboBoxDruhBarvy->setCurrentIndex(kind);
        }
        if (!ComboBoxDruhBarvyChange() || superseded()) return;
    }
    if (ListBoxOdstiny->Count() > 0)
        ListBoxOdstiny->SetItemIndex(
            LastIndexWith(catalogue_.Odstiny, layer.OdstinId, [](const TOdstin& o) { return o.id; }));
    Edit1->setText(QString::number(layer.Quantity));
}

void Tbarvy::ShowQuantityRefused()
{
    MainWindowHost().ShowMessageDialog(Utf8ToQString(QuantityErrorCaption), Utf8ToQString(QuantityErrorText),
                                       TMsgDlgType::mtError, mbOK, 0, 0, this);
}

void Tbarvy::ListBoxOdstinyClick()
{
    const int selected = ListBoxOdstiny->ItemIndex();
    if (selected < 0 || static_cast<std::size_t>(selected) >= catalogue_.Odstiny.size()) return;
    const TOdstin shade = catalogue_.Odstiny[static_cast<std::size_t>(selected)];

    // The rows of a search come from several fan decks: the paint kinds become those of the
    // shade's own, the first one chosen (the unit shown stays).
    if (catalogue_.ViewMode == 1) {
        ClearFirmy();
        ShowFirmy({shade.vejir_id});
    }
    OdstinPoznamky->setText(Utf8ToQString(shade.notice));

    const int layer = BoundLayer();
    if (layer >= 0) {
        // The quantity is checked before anything of the shade is stored.
        const std::optional<std::int32_t> quantity = WholeNumber(QStringToUtf8(Edit1->text()));
        if (!quantity) return ShowQuantityRefused();
        const int kind = ComboBoxDruhBarvy->currentIndex();
        const std::vector<TFirma>& firmy = catalogue_.Firmy;
        const TFirma* firma =
            kind >= 0 && static_cast<std::size_t>(kind) < firmy.size() ? &firmy[static_cast<std::size_t>(kind)] : nullptr;
        MainWindowHost().SetLayerShade(layer, HandedShade(shade, firma, *quantity));
    }
    UpdatePaletteGrid();
}

void Tbarvy::Edit1KeyPress(char& Key)
{
    if (Key != 13) return;
    const std::optional<std::int32_t> quantity = WholeNumber(QStringToUtf8(Edit1->text()));
    if (!quantity) return ShowQuantityRefused();
    const int layer = BoundLayer();
    if (layer < 0) return;
    MainWindowHost().SetLayerQuantity(layer, *quantity);
}
