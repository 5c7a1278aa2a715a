// The catalogue window's layer: binding the window to a layer and showing that layer's shade,
// handing a clicked shade over to the layer, and the quantity typed for it.
#include <QSignalBlocker>

#include "catalogue/catalogue_form.h"
#include "catalogue/catalogue_queries.h"
#include "catalogue/main_window_host.h"
#include "catalogue/shade_handover.h"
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

int Tbarvy::BoundLayer() const
{
    if (!bound_) return -1;
    const TProject& project = MainWindowHost().Project();
    if (project.LayerListSerial != boundSerial_) return -1;
    if (LayerIndex < 0 || static_cast<std::size_t>(LayerIndex) >= project.Layers.size()) return -1;
    return LayerIndex;
}

void Tbarvy::ShowBinding()
{
    if (BoundLayer() < 0) setWindowTitle(QStringLiteral("Žádná vrstva"));
}

void Tbarvy::ShowForLayer(std::int32_t Index)
{
    const TProject& project = MainWindowHost().Project();
    // Read once: the loads below let other handlers run, which may change or replace the layers.
    const TLayer layer = project.Layers.at(static_cast<std::size_t>(Index));
    LayerIndex = Index;
    bound_ = true;
    boundSerial_ = project.LayerListSerial;
    const std::uint64_t call = ++showCalls_;
    auto superseded = [this, call] { return call != showCalls_; };

    setWindowTitle(FromCp1250(layer.Name));
    show();
    raise();
    activateWindow();
    if (layer.OdstinId == -1 || layer.VejirId == -1 || layer.FirmaId == -1) return;

    // The layer's fan deck by its name among all fan decks, the filters regardless; of a name
    // listed as alkyd and as dispersion the later row, the dispersion one, is chosen.
    const std::string name = FindVejirName(*IBQuery1, layer.VejirId);
    ListBoxFirmy->Clear();
    Vejire.clear();
    int chosen = -1;
    ReadAllVejire(*IBQuery1, [&](TVejir&& vejir) {
        if (vejir.jmeno == name) chosen = ListBoxFirmy->Count();
        ListBoxFirmy->Add(Utf8ToQString(vejir.jmeno));
        Vejire.push_back(std::move(vejir));
    });
    ListBoxFirmy->SetItemIndex(chosen);
    if (!ListBoxFirmyClick() || superseded()) return;

    if (!Firmy.empty()) {
        const int kind = LastIndexWith(Firmy, layer.FirmaId, [](const TFirma& f) { return f.id; });
        if (kind >= 0) {
            const QSignalBlocker quiet(ComboBoxDruhBarvy);
            ComboBoxDruhBarvy->setCurrentIndex(kind);
        }
        if (!ComboBoxDruhBarvyChange() || superseded()) return;
    }
    if (ListBoxOdstiny->Count() > 0)
        ListBoxOdstiny->SetItemIndex(LastIndexWith(Odstiny, layer.OdstinId, [](const TOdstin& o) { return o.id; }));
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
    if (selected < 0 || static_cast<std::size_t>(selected) >= Odstiny.size()) return;
    const TOdstin shade = Odstiny[static_cast<std::size_t>(selected)];

    // The rows of a search come from several fan decks: the paint kinds become those of the
    // shade's own, the first one chosen (the unit shown stays).
    if (ViewMode == 1) {
        ClearFirmy();
        ReadFirmy(*IBQuery1, {shade.vejir_id}, [this](TFirma&& firma) {
            const QSignalBlocker quiet(ComboBoxDruhBarvy);
            ComboBoxDruhBarvy->addItem(Utf8ToQString(firma.jmeno));
            Firmy.push_back(std::move(firma));
        });
        if (ComboBoxDruhBarvy->count() > 0 && ComboBoxDruhBarvy->currentIndex() < 0) {
            const QSignalBlocker quiet(ComboBoxDruhBarvy);
            ComboBoxDruhBarvy->setCurrentIndex(0);
        }
    }
    OdstinPoznamky->setText(Utf8ToQString(shade.notice));

    const int layer = BoundLayer();
    if (layer >= 0) {
        // The quantity is checked before anything of the shade is stored.
        const std::optional<std::int32_t> quantity = WholeNumber(QStringToUtf8(Edit1->text()));
        if (!quantity) return ShowQuantityRefused();
        const int kind = ComboBoxDruhBarvy->currentIndex();
        const TFirma* firma =
            kind >= 0 && static_cast<std::size_t>(kind) < Firmy.size() ? &Firmy[static_cast<std::size_t>(kind)] : nullptr;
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
