#pragma once
// The palette window: the catalogue window's shade list as a grid of colour cells. Selecting a
// cell selects that shade in the catalogue's list and hands it to the catalogue window's layer
// as a click in the list does; a double click hands it over and closes the window. The info
// panel shows the selected shade's values and a preview, and offers a free colour from the
// colour dialog, which goes into the layer selected in the main window.
//
// The window holds no shade data of its own: it reads the session's shade records whenever it
// draws or selects, and selects and hands over through the catalogue window's named methods.
// Only the user's click or arrow key hands a shade over; code that refits the grid (a load, a
// search, a resize) moves its current cell without doing so.
#include <QWidget>
#include <cstdint>

#include "forms/ui_palette.h"
#include "platform/color.h"

class QPainter;
class Tbarvy;
class TCatalogue;
class TDrawGrid;
class TPaintBox;
class TShape;
struct TGridDrawState;

// The width of a cell, set when the window is created from the grid's default column width.
inline std::int32_t CellWidth = 0;

class TTPaleta : public QWidget, public Ui::TTPaleta {
    Q_OBJECT
public:
    // Over the session whose shades it shows and the catalogue window whose list it follows.
    TTPaleta(TCatalogue& Catalogue, Tbarvy& CatalogueWindow, QWidget* parent = nullptr);

    // The creation handler: fits the grid to the shades loaded then.
    void FormCreate();

    // Fits the grid to the window's width and the number of shades, then follows the
    // catalogue's selected shade when there is one.
    void UpdateGrid();
    // Shows the catalogue's selected shade (selecting the first one from code when none is) in
    // the hint panel and as the grid's current cell; with an empty list nothing changes.
    void SyncSelection();
    // The value labels and the preview for shade Index of the catalogue's list.
    void ShowShadeValues(int Index);
    // The catalogue window's openers: the window comes up on the selected shade, with its info
    // panel and shade Index's values, or without the info panel.
    void ShowWithShadeValues(int Index);
    void ShowWithoutShadeValues();

    // Handlers.
    void FormResize();
    void DrawGrid1DrawCell(TDrawGrid* Sender, QPainter& Painter, int Col, int Row, const QRect& Rect,
                           TGridDrawState State);
    void DrawGrid1SelectCell(TDrawGrid* Sender, int Col, int Row, bool& CanSelect);
    void DrawGrid1DblClick(TDrawGrid* Sender);
    void PaintBox1Paint(TPaintBox* Sender, QPainter& Painter);
    void PaintBox2Paint(TPaintBox* Sender, QPainter& Painter);
    void Shape7MouseDown(TShape* Sender);
    // The similar-shade searches (palette_form_search.cpp): around the shown colour within the
    // three tolerances, in every fan deck; the first only while a shade is selected in the
    // catalogue's list, the second also without one.
    void VintorImage1Click();
    void VintorImage2Click();

    // The colour dialog's colour: black at first, then the last colour picked.
    TColor ColorDialog1Color = 0x000000;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectHandlers();
    void ShowOnTop();
    int ShadeCount() const;
    void ConnectSearchHandlers();
    void SearchSimilarShades(bool FromColourBox);
    void ShowSearchResult();

    TCatalogue& catalogue_;
    Tbarvy& catalogueWindow_;
};

inline TTPaleta* TPaleta = nullptr;
