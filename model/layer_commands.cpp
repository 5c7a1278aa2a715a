/*
 * Edits the layer list and keeps the mask and the saved schemes in step with it. Mask runs refer
 * to a layer by its index while sub-layers refer to their parent by name, so removing a layer has
 * to repair both kinds of reference. Layer 0 is the fallback: it cannot be removed, and it
 * receives cleared pixels and the runs of removed layers that have no parent to inherit them. The
 * parent-choice functions translate between layer indices and the rows of a list that leaves one
 * layer out.
 */
#include "model/layer_commands.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace {

bool InList(const TLayerList& Layers, int Index)
{
    return Index >= 0 && static_cast<std::size_t>(Index) < Layers.size();
}

}  // namespace

// The last layer with the parent's name wins, the same choice EffectiveLayerTable makes for
// drawing. The result is an index in the list as it stands before the removal.
int HeirOfRemovedLayer(const TLayerList& Layers, int L)
{
    const TLayer& removed = Layers.at(static_cast<std::size_t>(L));
    if (!removed.Subordinate) return 0;
    int heir = 0;
    for (int j = 0; j < static_cast<int>(Layers.size()); ++j)
        if (j != L && Layers[static_cast<std::size_t>(j)].Name == removed.ParentName) heir = j;
    return heir;
}

int RemoveLayer(TLayerList& Layers, TMask& Mask, int L)
{
    if (L < 1 || !InList(Layers, L)) throw std::out_of_range("RemoveLayer: no such layer");
    int heir = HeirOfRemovedLayer(Layers, L);
    const std::string name = Layers[static_cast<std::size_t>(L)].Name;
    // Sub-layers of the removed layer become ordinary layers, since the name they point to is
    // about to go.
    for (TLayer& layer : Layers)
        if (layer.Subordinate && layer.ParentName == name) {
            layer.Subordinate = false;
            layer.ParentName.clear();
        }
    // The erase below moves later layers down by one: with L = 2, an heir at 4 becomes 3.
    if (heir > L) --heir;
    const int oldLast = static_cast<int>(Layers.size()) - 1;
    Layers.erase(Layers.begin() + L);

    // One table lookup per run: each run is renumbered exactly once.
    std::array<std::uint8_t, 256> renumber{};
    // With L = 2 and the adjusted heir 3, runs of 0 and 1 stay, 2 becomes 3, 3 becomes 2 and 4
    // becomes 3.
    for (int j = 0; j < 256; ++j)
        renumber[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(j < L ? j : j == L ? heir : j - 1);
    for (TMaskRow& row : Mask.Rows)
        for (TMaskRun& run : row) run.Layer = renumber[run.Layer];
    Mask.NoteRowsChanged();  // written in place, not through FillSpan

    // The mask's lock flags go by index, so they are copied again from the shifted records. With
    // five layers before the removal, entries 0 to 3 are rewritten and entry 4, now without a
    // layer, is unlocked below.
    for (std::size_t j = 0; j < Layers.size() && j < Mask.LayerLocked.size(); ++j)
        Mask.SetLocked(static_cast<std::uint8_t>(j), Layers[j].Locked);
    if (oldLast < 256) Mask.SetLocked(static_cast<std::uint8_t>(oldLast), false);
    return heir;
}

TClearCheck CheckClearLayer(const TLayerList& Layers, const TMask& Mask, int Index)
{
    // A lock in either the record or the mask's table counts. An index outside the list throws
    // from at().
    const auto locked = [&](int i) {
        return Layers.at(static_cast<std::size_t>(i)).Locked ||
               (i < 256 && Mask.LayerLocked[static_cast<std::size_t>(i)]);
    };
    if (locked(Index)) return TClearCheck::LayerLocked;
    if (locked(0)) return TClearCheck::OriginalLocked;
    return TClearCheck::Allowed;
}

void ClearLayerPixels(TMask& Mask, std::uint8_t Layer)
{
    // FillSpan would write nothing at all; the pass would only rebuild rows.
    if (Layer == 0 || Mask.LayerLocked[Layer] || Mask.LayerLocked[0]) return;
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    for (std::int32_t y = 0; y < Mask.Height && static_cast<std::size_t>(y) < Mask.Rows.size(); ++y) {
        // The spans are taken before the row changes, so the row is scanned once: FillSpan
        // rebuilds it, but only within each span, and no span is ever visited again.
        spans.clear();
        for (const TMaskRun& run : Mask.Rows[static_cast<std::size_t>(y)]) {
            if (run.Layer != Layer) continue;
            // EndX is inclusive, so touching runs join into one span: 3 to 5 and 6 to 9 give a
            // single FillSpan call for 3 to 9.
            if (!spans.empty() && spans.back().second + 1 == run.StartX)
                spans.back().second = run.EndX;
            else
                spans.emplace_back(run.StartX, run.EndX);
        }
        for (const auto& [x1, x2] : spans) Mask.FillSpan(x1, x2, y, 0);
    }
}

std::vector<std::string> ParentChoiceNames(const TLayerList& Layers, int Exclude)
{
    std::vector<std::string> names;
    names.reserve(Layers.size());
    for (int i = 0; i < static_cast<int>(Layers.size()); ++i)
        if (i != Exclude) names.push_back(Layers[static_cast<std::size_t>(i)].Name);
    return names;
}

// Returns the row in the list that ParentChoiceNames builds, or -1 when no other layer has the
// name; among duplicates the last one wins. With Exclude = 2, layer 4 is on row 3.
int ParentChoiceRow(const TLayerList& Layers, int Exclude, const std::string& Current)
{
    int row = -1;
    for (int i = 0; i < static_cast<int>(Layers.size()); ++i)
        if (i != Exclude && Layers[static_cast<std::size_t>(i)].Name == Current)
            row = i < Exclude || Exclude < 0 ? i : i - 1;
    return row;
}

// Undoes the shift of ParentChoiceRow: with Exclude = 2, row 3 is layer 4 and row 1 is layer 1.
// Row -1, no choice, stays -1.
int LayerOfParentChoice(int Row, int Exclude)
{
    return Exclude >= 0 && Row >= Exclude ? Row + 1 : Row;
}

bool NameTakenByOther(const TLayerList& Layers, const std::string& Name, int Index)
{
    for (int i = 0; i < static_cast<int>(Layers.size()); ++i)
        if (i != Index && Layers[static_cast<std::size_t>(i)].Name == Name) return true;
    return false;
}

void RenameInSchemes(TSchemeList& Schemes, const std::string& OldName, const std::string& NewName)
{
    for (TScheme& scheme : Schemes)
        for (TLayer& saved : scheme.SavedLayers)
            if (saved.Name == OldName) saved.Name = NewName;
}

// All the checks come before the first write, so a refused edit leaves both the layers and the
// schemes unchanged.
TLayerApply ApplyEditedLayer(TLayerList& Layers, TSchemeList& Schemes, const TLayer& Layer, int Index)
{
    if (Index != NewLayerIndex && !InList(Layers, Index)) return TLayerApply::LayerLost;
    if (NameTakenByOther(Layers, Layer.Name, Index)) return TLayerApply::DuplicateName;
    if (Index == NewLayerIndex) {
        if (Layers.size() >= static_cast<std::size_t>(MaxLayers)) return TLayerApply::ListFull;
        Layers.push_back(Layer);
        return TLayerApply::Appended;
    }
    TLayer& stored = Layers[static_cast<std::size_t>(Index)];
    // This must be a copy: stored refers to the list's own record, and the next line overwrites
    // its name.
    const std::string oldName = stored.Name;
    stored = Layer;
    if (oldName != Layer.Name) RenameInSchemes(Schemes, oldName, Layer.Name);
    return TLayerApply::Replaced;
}
