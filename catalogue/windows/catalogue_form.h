#pragma once
// The catalogue window: the fan decks with their filter menu, the chosen fan deck's shades in
// the chosen paint kind, and the paint kinds, as the catalogue session holds them. The palette
// window selects, reads and hands over shades only through the named methods below.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "catalogue/catalogue_session.h"
#include "forms/ui_catalogue.h"
#include "platform/timer.h"

class QAction;
class QMenu;
class QPainter;
class TTypeAhead;

// The interval in ms of the two type-ahead timers; set by the creation handler.
inline std::int32_t TypeAheadDelay = 0;

class Tbarvy : public QWidget, public Ui::Tbarvy {
    Q_OBJECT
public:
    // Builds the components over the session, which it shows and loads into.
    explicit Tbarvy(TCatalogue& Catalogue, QWidget* parent = nullptr);
    ~Tbarvy() override;

    // The creation handler: connects, checks the data version and loads the fan-deck list. A
    // wrong version ends the program; any other failure is shown and leaves the lists empty.
    void FormCreate();

    // Connects when not connected, checks the data version, reloads the fan-deck list under the
    // filters and loads its first fan deck. False when a command that ran during the shade load
    // took the lists over.
    bool LoadVejire();

    // Filter menu commands: set their marks, then reload.
    void OnlyAlkydClick();
    void OnlyDisperzClick();
    void AlkydDisperzClick();
    void ShowVlastniVejireClick();
    bool VejireReloadClick();

    // The selected fan deck's paint kinds (the first chosen) and its shades in that paint kind.
    // False as LoadVejire.
    bool ListBoxFirmyClick();
    // The chosen paint kind's unit and shades. False as LoadVejire.
    bool ComboBoxDruhBarvyChange();
    // The shades of the selected fan deck in the selected paint kind; false as LoadVejire.
    bool LoadOdstiny(TOdstinySort SortMode);
    void ShortOdstinNameClick();
    void ShortOdstinDBClick();
    // The selected shade within its whole fan deck.
    void ShowVejirFromOdstinClick();

    // The layer this window works for (catalogue_form_shade.cpp). Binds the window to layer
    // Index, shows it captioned with the layer's name and, when the layer has a shade, that
    // shade's fan deck, paint kind, shade and quantity. A later call, made while this one loads,
    // wins: this one then shows nothing more.
    void ShowForLayer(std::int32_t Index);
    // A click on a shade row: its notice, and the shade handed to the bound layer.
    void ListBoxOdstinyClick();
    // Enter (13) stores the typed whole number as the bound layer's quantity; the key goes on.
    void Edit1KeyPress(char& Key);
    // The bound layer's index in the main window's project, as the session's rule has it.
    int BoundLayer() const;
    // The caption says so when no layer is bound any more: it would name a layer gone.
    void ShowBinding();

    // The rows of the three lists and the painters of the six strips (catalogue_form_drawing.cpp);
    // a painter returns the number of strip rows it painted.
    void ListBoxFirmyDrawItem(TListBox* Control, QPainter& painter, int Index, const QRect& Rect, bool Selected);
    void ListBoxOdstinyDrawItem(TListBox* Control, QPainter& painter, int Index, const QRect& Rect, bool Selected);
    void ComboBoxDruhBarvyDrawItem(TComboBox* Control, QPainter& painter, int Index, const QRect& Rect, bool Selected);
    int PaintBox1Paint(TPaintBox* Sender, QPainter& painter);
    int PaintBox2Paint(TPaintBox* Sender, QPainter& painter);
    int PaintBox3Paint(TPaintBox* Sender, QPainter& painter);
    int PaintBox4Paint(TPaintBox* Sender, QPainter& painter);
    int PaintBox5Paint(TPaintBox* Sender, QPainter& painter);
    int PaintBox6Paint(TPaintBox* Sender, QPainter& painter);

    // The palette window: its three openers, and its grid, which follows every change of the
    // shade list while the palette is showing.
    void ListBoxOdstinyDblClick();
    void ShowInPaleteClick();
    void Zobrazitpaletuodstnvje1Click();
    void UpdatePaletteGrid();

    // What the palette window does with the shade list: the selected row (-1: none), a row
    // selected from code (nothing is handed over), the selected shade handed over as a click
    // in the list does, and the result of a similar-shade search shown in the result view.
    int SelectedShade() const;
    void SelectShade(int Index);
    void HandOverSelectedShade();
    void ShowSimilarShades(const TColourBounds& Bounds);

    // Searching (catalogue_form_search.cpp): Enter in EditSearch lists the shades of every fan
    // deck whose name contains its text; the colour sort reorders the shade list as a chain of
    // nearest colours; the two lists answer typed characters with a type-ahead of their own.
    void EditSearchKeyPress(char& Key);
    void ShortOdstinColorClick();
    void ListBoxFirmyKeyPress(char32_t& Key);
    void ListBoxOdstinyKeyPress(char32_t& Key);
    void FormShow();
    // The type-ahead timers; their interval is TypeAheadDelay from the first showing on.
    std::unique_ptr<TTimer> Timer1, Timer2;

    // The menus of the two lists. Their marks show the session's filter and sort choices.
    QMenu* PopupMenuVejire = nullptr;
    QAction *OnlyAlkyd = nullptr, *OnlyDisperz = nullptr, *AlkydDisperz = nullptr, *N1 = nullptr,
            *ShowVlastniVejire = nullptr, *N2 = nullptr, *Zobrazitpaletuodstnvje1 = nullptr, *N3 = nullptr,
            *VejireReload = nullptr;
    QMenu* PopupMenuOdstiny = nullptr;
    QAction *ShowInPalete = nullptr, *ShowVejirFromOdstin = nullptr, *N4 = nullptr, *ShortOdstinName = nullptr,
            *ShortOdstinDB = nullptr, *ShortOdstinColor = nullptr;

private:
    void CreateMenus();
    void ConnectHandlers();
    void ConnectPaletteOpeners();
    void SetUpSearches();
    void ShowMarks();
    void ChooseKinds(TVejirKinds Kinds);
    void SetViewMode(std::uint8_t Mode);
    void ClearFirmy();
    void ShowFirmy(const std::vector<std::int32_t>& VejirIds);
    void ClearOdstiny();
    void StartResultView();
    bool SelectedFanDeckAndPaintKind() const;
    void SetUpDrawing();
    void ConnectShadeHandlers();
    int PaintStripOf(QLabel* Strip, QPainter& painter);
    void ShowQuantityRefused();

    TCatalogue& catalogue_;
    // Pending messages are processed after every shade row, except while the window is being
    // created at start-up: nothing can be shown or done then, and start-up processes none.
    bool pumpRows_ = true;

    std::unique_ptr<TTypeAhead> typeAheadVejir_, typeAheadOdstin_;

protected:
    void showEvent(QShowEvent* event) override;
};

inline Tbarvy* barvy = nullptr;
