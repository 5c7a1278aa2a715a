#pragma once
// The catalogue window: the fan decks with their filter menu, the chosen fan deck's shades in
// the chosen paint kind, the paint kinds, and the connection to the catalogue database with its
// one query, on which the palette and overview windows run their statements too.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "catalogue/catalogue_statements.h"
#include "forms/ui_catalogue.h"
#include "platform/application.h"
#include "platform/firebird_database.h"
#include "platform/firebird_query.h"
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
    // Builds the components and loads the database client library named in the settings of
    // the program folder. Throws EIBClientError naming the library when it cannot be loaded.
    explicit Tbarvy(QWidget* parent = nullptr, const QString& ProgramDir = TApplication::ProgramDir());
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
    // The bound layer's index; -1 before the first binding and after the layers it was made
    // for changed (a removal, a new, opened or imported project), until the next binding.
    int BoundLayer() const;
    // The caption says so when no layer is bound any more: it would name a layer gone.
    void ShowBinding();
    std::int32_t LayerIndex = 0;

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

    // Searching (catalogue_form_search.cpp): Enter in EditSearch lists the shades of every fan
    // deck whose name contains its text; the colour sort reorders the shade list as a chain of
    // nearest colours; the two lists answer typed characters with a type-ahead of their own.
    void EditSearchKeyPress(char& Key);
    void ShortOdstinColorClick();
    void ListBoxFirmyKeyPress(char32_t& Key);
    void ListBoxOdstinyKeyPress(char32_t& Key);
    void FormShow();
    // The searches' rows: the shade list emptied and shown in the result view, then one row with
    // its record at a time.
    void StartResultView();
    void AddOdstin(TOdstin&& Odstin);
    // The type-ahead timers; their interval is TypeAheadDelay from the first showing on.
    std::unique_ptr<TTimer> Timer1, Timer2;
    // The name search reads its rows on a query of its own, so that what other handlers read
    // on IBQuery1 between two of its rows does not end it.
    std::unique_ptr<TIBQuery> IBQuerySearch;

    // The catalogue connection and its one query.
    std::unique_ptr<TIBDatabase> IBDatabase1;
    TIBTransaction* IBTransaction1 = nullptr;
    std::unique_ptr<TIBQuery> IBQuery1;

    // Parallel to the items of ListBoxFirmy, ComboBoxDruhBarvy and ListBoxOdstiny.
    std::vector<TVejir> Vejire;
    std::vector<TFirma> Firmy;
    std::vector<TOdstin> Odstiny;
    std::uint8_t ViewMode = 0;  // 0 one fan deck's shades, 1 the result of a search

    // The menus of the two lists. The marks are the window's state below; the items show them.
    QMenu* PopupMenuVejire = nullptr;
    QAction *OnlyAlkyd = nullptr, *OnlyDisperz = nullptr, *AlkydDisperz = nullptr, *N1 = nullptr,
            *ShowVlastniVejire = nullptr, *N2 = nullptr, *Zobrazitpaletuodstnvje1 = nullptr, *N3 = nullptr,
            *VejireReload = nullptr;
    QMenu* PopupMenuOdstiny = nullptr;
    QAction *ShowInPalete = nullptr, *ShowVejirFromOdstin = nullptr, *N4 = nullptr, *ShortOdstinName = nullptr,
            *ShortOdstinDB = nullptr, *ShortOdstinColor = nullptr;

    TVejirFilter FilterMarks;
    struct TSortMarks {
        bool Name = false, DB = true, Color = false;
    } SortMarks;

    // The program folder, whose "kvelo.dat" is the catalogue.
    const QString ProgramFolder;

private:
    void CreateMenus();
    void ConnectHandlers();
    void ConnectPaletteOpeners();
    void SetUpSearches();
    void ShowMarks();
    void SetViewMode(std::uint8_t Mode);
    void ClearFirmy();
    void ClearOdstiny();
    bool SelectedFanDeckAndPaintKind() const;
    void SetUpDrawing();
    void ConnectShadeHandlers();
    int PaintStripOf(QLabel* Strip, QPainter& painter);
    void ShowQuantityRefused();

    // The binding: made by ShowForLayer for the layer list of this serial.
    bool bound_ = false;
    std::uint64_t boundSerial_ = 0;
    // Moves on with every ShowForLayer, so that an older one still loading sees it has lost.
    std::uint64_t showCalls_ = 0;

    // Every emptying of the shade list moves it on: a load that finds it moved has lost its
    // list to another command.
    std::uint64_t odstinyCleared_ = 0;
    // Pending messages are processed after every shade row, except while the window is being
    // created at start-up: nothing can be shown or done then, and start-up processes none.
    bool pumpRows_ = true;

    std::unique_ptr<TTypeAhead> typeAheadVejir_, typeAheadOdstin_;

protected:
    void showEvent(QShowEvent* event) override;
};

inline Tbarvy* barvy = nullptr;
