#pragma once
// The layer list's commands on the layers and the mask: removing a layer with the renumbering
// of the mask, giving a layer's pixels back to "Originál", the rows of the parent chooser and
// the name rules of the layer dialog. The windows ask their questions, call these and redraw.
#include <cstdint>
#include <string>
#include <vector>

#include "model/layer.h"
#include "model/mask.h"

// ---- removal -------------------------------------------------------------------------------

// The layer that takes over the pixels of layer L when L is removed, as an index before the
// removal: for a sub-layer the last other layer that bears its parent's name, else "Originál".
int HeirOfRemovedLayer(const TLayerList& Layers, int L);

// Removes layer L (1 <= L < Layers.size()): its pixels go to its heir, its own sub-layers become
// plain layers, the records above it move down, every run of the mask is renumbered once in
// place, and the lock table follows the padlocks of the shortened list with the index that fell
// out of use unlocked. Returns the heir's index after the removal.
int RemoveLayer(TLayerList& Layers, TMask& Mask, int L);

// ---- giving a layer's pixels back to "Originál" ---------------------------------------------

enum class TClearCheck { Allowed, LayerLocked, OriginalLocked };

// Whether the pixels of layer Index may go back to "Originál". A lock of either layer forbids
// it, whether the padlock shows it or only the mask's own lock table holds it (after an undo or
// with the layer dialog's record put back, the two can differ).
TClearCheck CheckClearLayer(const TLayerList& Layers, const TMask& Mask, int Index);

// Gives every pixel of Layer back to layer 0 in one pass over the rows, through FillSpan, so
// the mask's lock flags hold as for painting: with Layer or layer 0 locked nothing changes.
// Rows holding the layer come out as maximal runs; the others are left as they are.
void ClearLayerPixels(TMask& Mask, std::uint8_t Layer);

// ---- the parent chooser ----------------------------------------------------------------------

// The chooser offers every layer but Exclude, in list order.
std::vector<std::string> ParentChoiceNames(const TLayerList& Layers, int Exclude);

// The row that shows the name Current (the last one, should a damaged list hold it twice), or
// -1 when no offered layer bears it.
int ParentChoiceRow(const TLayerList& Layers, int Exclude, const std::string& Current);

// The layer index that row Row of the chooser shows.
int LayerOfParentChoice(int Row, int Exclude);

// ---- the layer dialog's record ----------------------------------------------------------------

// The index the layer dialog keeps for a layer it is creating.
inline constexpr int NewLayerIndex = -1;
// The index it hands back when the layers were removed or replaced while it was open, so its
// own index may name another layer now or none.
inline constexpr int LostLayerIndex = -2;

// True when a layer at an index other than Index bears Name (exact, case-sensitive).
bool NameTakenByOther(const TLayerList& Layers, const std::string& Name, int Index);

// Every saved record named OldName in every scheme gets NewName.
void RenameInSchemes(TSchemeList& Schemes, const std::string& OldName, const std::string& NewName);

enum class TLayerApply {
    Appended,       // a new layer at the end of the list
    Replaced,       // the record at Index, renamed in the schemes when its name changed
    DuplicateName,  // refused: another layer bears the name
    ListFull,       // refused: the list already holds MaxLayers layers
    LayerLost,      // refused: Index names no layer the dialog was opened for
};

// Stores the layer dialog's record: appended for NewLayerIndex, else replacing the whole
// record at Index. Refusals change nothing.
TLayerApply ApplyEditedLayer(TLayerList& Layers, TSchemeList& Schemes, const TLayer& Layer, int Index);
