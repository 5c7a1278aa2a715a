#pragma once
// The open project: the photograph, its mask, the layers and schemes, and the flags that the
// windows keep about it. The shell holds one for the program's life; plain operations take it
// as an argument, so tests build and reset their own.
#include <cstdint>
#include <memory>
#include <string>

#include "model/layer.h"
#include "model/mask.h"
#include "platform/plain/bitmap24.h"

// Only the layer "Originál", as a project starts.
TLayerList OriginalLayerOnly();

// A shade as the catalogue hands it to a layer: its colour (-1 for a shade without colour
// values) and the catalogue keys (0 for a free colour of the palette).
struct TLayerShade {
    TColor Color = -1;
    std::int32_t OdstinId = -1;
    std::int32_t VejirId = -1;
    std::int32_t FirmaId = -1;
    std::int32_t Quantity = 0;

    bool operator==(const TLayerShade&) const = default;
};

// Stores a shade in layer Index. A window may still name a layer that has been removed since:
// an index outside the list stores nothing and gives false.
bool StoreLayerShade(TLayerList& Layers, int Index, const TLayerShade& Shade);

struct TProject {
    std::string CurrentPicture;  // UTF-8 path of the open picture; empty: no project open
    TBitmap24 Photo;
    std::unique_ptr<TMask> Mask = TMask::CreateBlank(1, 1);
    TLayerList Layers = OriginalLayerOnly();
    TSchemeList Schemes;
    bool Modified = false;          // changed since the last save
    bool LayersEdited = false;      // the layer dialog stored a layer since a scheme was applied
    bool PickingWallColor = false;  // a press on the picture measures the wall colour
    // Raised whenever layers are removed or the whole list is replaced (reset, open, import).
    // A window that keeps a layer index keeps the serial with it and drops the index when the
    // serial has moved on, so it never writes into another layer or past the end of the list.
    std::uint64_t LayerListSerial = 0;

    bool Open() const { return !CurrentPicture.empty(); }
    // The mask file always lies beside the picture.
    std::string MaskFileName() const { return CurrentPicture + ".mask"; }
    void NoteLayersReplaced() { ++LayerListSerial; }
};
