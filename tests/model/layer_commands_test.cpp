/*
 * Checks the commands that change a layer list together with its mask and schemes: removing and
 * clearing a layer, choosing a parent, checking a name and storing an edited record. Small helpers
 * build layers and a mask in which each layer owns known columns, so the expected result of a case
 * can be read off by layer index. Most tests walk a table of cases, with SCOPED_TRACE or a
 * streamed value naming the one that fails. Lists and masks are built afresh for each removal or
 * clearing case, while the test of edited records carries one list through its steps, so their
 * order matters there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mask_printers.h"
#include "model/layer_commands.h"

namespace {

TLayer Plain(const std::string& name, bool locked = false)
{
    TLayer layer;
    layer.Name = name;
    layer.Locked = locked;
    return layer;
}

// The link to the parent is its name alone, not an index. Nothing here checks that the parent
// exists, which lets a case name a parent that no layer bears or that two layers bear.
TLayer Sub(const std::string& name, const std::string& parent)
{
    TLayer layer = Plain(name);
    layer.Subordinate = true;
    layer.ParentName = parent;
    return layer;
}

std::vector<std::string> Names(const TLayerList& layers)
{
    std::vector<std::string> names;
    for (const TLayer& l : layers) names.push_back(l.Name);
    return names;
}

// One row in which layer j owns columns 2j and 2j + 1, and a second row that holds the same
// layers in reverse order, each as two neighbouring runs (as a file may store them).
std::unique_ptr<TMask> OneRunPerLayer(int count)
{
    auto mask = TMask::CreateBlank(2 * count, 2);
    mask->Rows[0].clear();
    mask->Rows[1].clear();
    for (int j = 0; j < count; ++j) {
        const auto l = static_cast<std::uint8_t>(j);
        mask->Rows[0].push_back({l, 2 * j, 2 * j + 1});
        // With four layers row 1 reads 3, 3, 2, 2, 1, 1, 0, 0, one pixel per run. The index is
        // stored in eight bits, so count must not exceed 256.
        const auto r = static_cast<std::uint8_t>(count - 1 - j);
        mask->Rows[1].push_back({r, 2 * j, 2 * j});
        mask->Rows[1].push_back({r, 2 * j + 1, 2 * j + 1});
    }
    return mask;
}

// Gives one entry per run, not per layer: two neighbouring runs of one layer stay two entries, so
// a merge would show as a shorter list.
std::vector<int> LayersOfRow(const TMaskRow& row)
{
    std::vector<int> layers;
    for (const TMaskRun& run : row) layers.push_back(run.Layer);
    return layers;
}

// One removal and the state it must leave. Entry j of row0 is the new index of whatever old layer
// j owned, so the same vector serves as the expected row 0 and as the old-to-new map by which row
// 1 is checked. The vectors names, subordinate and parents are indexed by the new list, which is
// one shorter.
struct TRemoveCase {
    const char* name;
    TLayerList layers;
    int removed;
    int heir;                          // after the removal
    std::vector<int> row0;             // the layer of each run of row 0 afterwards
    std::vector<std::string> names;    // afterwards
    std::vector<bool> subordinate;     // afterwards
    std::vector<std::string> parents;  // afterwards
};

// Must stay above kRemoveCases: objects of one source file are initialised in the order they are
// written, and the table copies this string.
const std::string O = OriginalLayerName;

// The heir is given by its index after the removal. In the fourth case Okna is layer 1 and its
// parent Sokl layer 3; once Okna is gone Sokl is layer 2, so the heir is 2 and row0 is 0, 2, 1, 2,
// 3: Okna's pixels and Sokl's own both end at 2, while Fasada and Dvere each move down by one.
const std::vector<TRemoveCase> kRemoveCases = {
    {"a plain layer: its pixels go to Originál, the layers above move down",
     {Plain(O), Plain("Fasada"), Plain("Okna"), Plain("Sokl")}, 1, 0,
     {0, 0, 1, 2}, {O, "Okna", "Sokl"}, {false, false, false}, {"", "", ""}},
    {"a parent: its sub-layers are freed and keep their own pixels",
     {Plain(O), Plain("Fasada"), Sub("Okna", "Fasada"), Plain("Sokl"), Sub("Dvere", "Fasada")}, 1, 0,
     {0, 0, 1, 2, 3}, {O, "Okna", "Sokl", "Dvere"}, {false, false, false, false}, {"", "", "", ""}},
    {"a sub-layer above its parent: the parent takes its pixels",
     {Plain(O), Plain("Fasada"), Sub("Okna", "Fasada"), Plain("Sokl")}, 2, 1,
     {0, 1, 1, 2}, {O, "Fasada", "Sokl"}, {false, false, false}, {"", "", ""}},
    {"a sub-layer two rows above its parent: the parent's new index takes them",
     {Plain(O), Sub("Okna", "Sokl"), Plain("Fasada"), Plain("Sokl"), Plain("Dvere")}, 1, 2,
     {0, 2, 1, 2, 3}, {O, "Fasada", "Sokl", "Dvere"}, {false, false, false, false}, {"", "", "", ""}},
    {"a sub-layer whose parent name matches none: Originál takes them",
     {Plain(O), Sub("Okna", "Nikdo"), Plain("Sokl")}, 1, 0,
     {0, 0, 1}, {O, "Sokl"}, {false, false}, {"", ""}},
    {"a sub-layer of Originál",
     {Plain(O), Plain("Fasada"), Sub("Okna", O)}, 2, 0,
     {0, 1, 0}, {O, "Fasada"}, {false, false}, {"", ""}},
    {"a sub-layer whose parent name is borne twice: the later one is the heir",
     {Plain(O), Plain("Sokl"), Sub("Okna", "Sokl"), Plain("Sokl")}, 2, 2,
     {0, 1, 2, 2}, {O, "Sokl", "Sokl"}, {false, false, false}, {"", "", ""}},
    {"the other sub-layers of the heir stay linked",
     {Plain(O), Plain("Fasada"), Sub("Okna", "Fasada"), Sub("Dvere", "Fasada")}, 2, 1,
     {0, 1, 1, 2}, {O, "Fasada", "Dvere"}, {false, false, true}, {"", "", "Fasada"}},
};

}  // namespace

TEST(RemoveLayer, HeirSubLayersAndRenumberedRuns)
{
    for (const TRemoveCase& c : kRemoveCases) {
        SCOPED_TRACE(c.name);
        TLayerList layers = c.layers;
        const int count = static_cast<int>(layers.size());
        auto mask = OneRunPerLayer(count);
        // Copied before the call, because the removal rewrites the runs in place and the old layer
        // numbers are needed for the comparison below.
        const TMaskRow before1 = mask->Rows[1];

        EXPECT_EQ(RemoveLayer(layers, *mask, c.removed), c.heir);

        EXPECT_EQ(Names(layers), c.names);
        EXPECT_EQ(LayersOfRow(mask->Rows[0]), c.row0);
        // The runs keep their bounds and their number: they are rewritten in place, not merged.
        ASSERT_EQ(mask->Rows[0].size(), static_cast<std::size_t>(count));
        // The bounds must survive even where two neighbours now share a layer. In the first case
        // row 0 becomes 0, 0, 1, 2, and its first two runs still end at columns 1 and 3.
        for (int j = 0; j < count; ++j) {
            EXPECT_EQ(mask->Rows[0][static_cast<std::size_t>(j)].StartX, 2 * j);
            EXPECT_EQ(mask->Rows[0][static_cast<std::size_t>(j)].EndX, 2 * j + 1);
        }
        // The neighbouring runs of row 1 are each renumbered once, by the same rule.
        ASSERT_EQ(mask->Rows[1].size(), before1.size());
        // Catches a run that is renumbered twice. In the first case old layer 3 must become 2; a
        // second pass over the same run would take it on to 1. Row 1 there goes from 3, 3, 2, 2,
        // 1, 1, 0, 0 to 2, 2, 1, 1, 0, 0, 0, 0.
        for (std::size_t k = 0; k < before1.size(); ++k)
            EXPECT_EQ(mask->Rows[1][k].Layer, c.row0[static_cast<std::size_t>(before1[k].Layer)]);
        for (std::size_t j = 0; j < layers.size(); ++j) {
            EXPECT_EQ(layers[j].Subordinate, c.subordinate[j]) << layers[j].Name;
            if (!layers[j].Subordinate) {
                EXPECT_EQ(layers[j].ParentName, c.parents[j]) << layers[j].Name;
            }
        }
    }
}

TEST(RemoveLayer, TheLockTableFollowsThePadlocksAndTheFreedIndexIsUnlocked)
{
    // A lock is held in two places, the padlock of the layer record and the mask's flag for that
    // index. After a removal the flags must be derived from the padlocks of the shortened list,
    // whatever they were before.
    struct Case {
        const char* name;
        std::vector<bool> padlocks;
        std::vector<bool> table;  // the mask's flags before, where they may differ from the padlocks
        int removed;
        // One entry longer than the list after the removal. The last entry is the index that fell
        // free, and it must be false, or a layer appended there later would start out locked.
        std::vector<bool> after;  // flags 0 to the old last index
    };
    // In the third case the flags start as false, true, true, false while only Originál has its
    // padlock closed. Removing layer 2 must set flag 0 and drop flag 1, which shifting the old
    // flags down would not do.
    const std::vector<Case> cases = {
        {"a locked layer above the removed one moves down with its lock",
         {false, false, false, true}, {false, false, false, true}, 1, {false, false, true, false}},
        {"the locked last layer: its index is free for a new layer",
         {false, false, true}, {false, false, true}, 2, {false, false, false}},
        {"a stale flag of the table gives way to the padlock",
         {true, false, false, false}, {false, true, true, false}, 2, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLayerList layers;
        for (std::size_t j = 0; j < c.padlocks.size(); ++j)
            layers.push_back(Plain(j == 0 ? O : "L" + std::to_string(j), c.padlocks[j]));
        auto mask = OneRunPerLayer(static_cast<int>(layers.size()));
        // Written straight into the table, so that flags and padlocks can disagree before the
        // call.
        for (std::size_t j = 0; j < c.table.size(); ++j) mask->LayerLocked[j] = c.table[j];
        mask->LayerLocked[200] = true;  // beyond the list: not the command's business

        RemoveLayer(layers, *mask, c.removed);

        for (std::size_t j = 0; j < c.after.size(); ++j) EXPECT_EQ(mask->LayerLocked[j], c.after[j]) << j;
        EXPECT_TRUE(mask->LayerLocked[200]);
    }
}

TEST(RemoveLayer, RefusesOriginalAndIndicesOutsideTheList)
{
    TLayerList layers = {Plain(O), Plain("Fasada")};
    auto mask = OneRunPerLayer(2);
    // Originál itself, an index below the list, and the index one past the end of a list of two.
    for (int bad : {0, -1, 2}) EXPECT_THROW(RemoveLayer(layers, *mask, bad), std::out_of_range) << bad;
    EXPECT_EQ(layers.size(), 2u);
}

// ---- clearing a layer -----------------------------------------------------------------------

TEST(ClearLayer, TheCheckHeedsThePadlockAndTheMasksOwnFlag)
{
    // The suffix 2 marks the layer to be cleared and 0 marks Originál, which would receive its
    // pixels. Either kind of lock on either of them is enough to refuse.
    struct Case {
        const char* name;
        bool padlock2, flag2, padlock0, flag0;
        TClearCheck expected;
    };
    const std::vector<Case> cases = {
        {"nothing locked", false, false, false, false, TClearCheck::Allowed},
        {"the padlock of the layer", true, false, false, false, TClearCheck::LayerLocked},
        {"only the mask's flag of the layer (after an undo)", false, true, false, false, TClearCheck::LayerLocked},
        {"the padlock of Originál", false, false, true, false, TClearCheck::OriginalLocked},
        {"only the mask's flag of Originál", false, false, false, true, TClearCheck::OriginalLocked},
        {"both: the layer is named first", true, false, true, true, TClearCheck::LayerLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLayerList layers = {Plain(O, c.padlock0), Plain("Fasada"), Plain("Okna", c.padlock2)};
        auto mask = TMask::CreateBlank(4, 1);
        mask->LayerLocked[2] = c.flag2;
        mask->LayerLocked[0] = c.flag0;
        // The mask is blank, so the answer has to come from the locks and not from whether layer 2
        // owns a pixel.
        EXPECT_EQ(CheckClearLayer(layers, *mask, 2), c.expected);
    }
}

TEST(ClearLayer, GivesEveryPixelBackInOnePass)
{
    // Layer 2 is cleared in every case. The vector locked lists the indices whose flag is set in
    // the mask before the call; no layer list takes part here.
    struct Case {
        const char* name;
        std::vector<TMaskRow> rows;  // width 10
        std::vector<std::uint8_t> locked;
        std::vector<TMaskRow> expected;
    };
    // A row that held the layer is merged as it is cleared, unlike after a removal: in the first
    // case 2 at columns 2 to 3 beside 0 at 4 to 9 becomes a single run of 0 from 2 to 9. A row
    // without the layer is not rebuilt, so its two neighbouring runs of 0 stay apart.
    const std::vector<Case> cases = {
        {"runs of the layer across the rows; rows without it stay as they are",
         {{{2, 0, 2}, {1, 3, 4}, {2, 5, 9}}, {{0, 0, 4}, {0, 5, 9}}, {{1, 0, 1}, {2, 2, 3}, {0, 4, 9}}},
         {},
         {{{0, 0, 2}, {1, 3, 4}, {0, 5, 9}}, {{0, 0, 4}, {0, 5, 9}}, {{1, 0, 1}, {0, 2, 9}}}},
        {"neighbouring runs of the layer, as a file or a removal leaves them",
         {{{1, 0, 0}, {2, 1, 3}, {2, 4, 6}, {2, 7, 9}}},
         {},
         {{{1, 0, 0}, {0, 1, 9}}}},
        {"a locked third layer does not stop it",
         {{{3, 0, 1}, {2, 2, 5}, {3, 6, 9}}},
         {3},
         {{{3, 0, 1}, {0, 2, 5}, {3, 6, 9}}}},
        {"the mask's flag of the layer holds its pixels: nothing changes, and the pass ends",
         {{{2, 0, 4}, {0, 5, 9}}, {{0, 0, 0}, {2, 1, 9}}},
         {2},
         {{{2, 0, 4}, {0, 5, 9}}, {{0, 0, 0}, {2, 1, 9}}}},
        {"the mask's flag of Originál: nothing changes, and the pass ends",
         {{{2, 0, 4}, {0, 5, 9}}},
         {0},
         {{{2, 0, 4}, {0, 5, 9}}}},
        {"a layer without pixels",
         {{{1, 0, 4}, {0, 5, 9}}},
         {},
         {{{1, 0, 4}, {0, 5, 9}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = TMask::CreateBlank(10, static_cast<std::int32_t>(c.rows.size()));
        // Assigned directly, because painting would merge the neighbouring runs that some cases
        // need.
        mask->Rows = c.rows;
        for (std::uint8_t l : c.locked) mask->SetLocked(l, true);
        // With layer 2 or Originál locked, the runs of layer 2 can't change. The call must still
        // return, so it may not wait for the layer to vanish from a row.
        ClearLayerPixels(*mask, 2);
        EXPECT_EQ(mask->Rows, c.expected);
    }
}

// ---- the parent chooser ---------------------------------------------------------------------

TEST(ParentChooser, RowsSkipTheLayerItselfBothWays)
{
    const TLayerList layers = {Plain(O), Plain("Fasada"), Plain("Okna"), Plain("Sokl"), Plain("Dvere")};
    // Rows below the edited layer's index match the list; from that index on, a row stands for the
    // layer one higher. With layer 2 left out, row 2 shows Sokl, which is layer 3.
    EXPECT_EQ(ParentChoiceNames(layers, 2), (std::vector<std::string>{O, "Fasada", "Sokl", "Dvere"}));

    struct Case {
        std::string current;
        int row;
    };
    // A name gives -1, no row selected, when it is the layer's own, empty, or differs only in
    // case. Dvere is layer 4 but row 3, because Okna's row is missing above it.
    const std::vector<Case> preselection = {
        {"Dvere", 3}, {"Fasada", 1}, {O, 0}, {"Sokl", 2}, {"Okna", -1}, {"", -1}, {"dvere", -1},
    };
    for (const Case& c : preselection) EXPECT_EQ(ParentChoiceRow(layers, 2, c.current), c.row) << c.current;

    const std::vector<int> layerOfRow = {0, 1, 3, 4};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(LayerOfParentChoice(row, 2), layerOfRow[static_cast<std::size_t>(row)]) << row;
        // A row and the layer it shows name the same layer.
        EXPECT_EQ(ParentChoiceNames(layers, 2)[static_cast<std::size_t>(row)],
                  layers[static_cast<std::size_t>(LayerOfParentChoice(row, 2))].Name);
    }
}

// ---- the layer dialog's record --------------------------------------------------------------

TEST(LayerNames, DuplicatesAreExactAndCaseSensitive)
{
    // The index tells which layer is being edited, and that layer's own record is left out of the
    // search. NewLayerIndex leaves none out. Case and a trailing space both make a name different.
    const TLayerList layers = {Plain(O), Plain("Fasada"), Plain("Okna")};
    struct Case {
        std::string name;
        int index;
        bool taken;
    } cases[] = {
        {O, NewLayerIndex, true},
        {O, 1, true},
        {"origin\xE1l", NewLayerIndex, false},
        {"Fasada", 1, false},  // its own name
        {"Fasada", 2, true},
        {"FASADA", 2, false},
        {"Fasada ", 2, false},
        {"Okna", NewLayerIndex, true},
    };
    for (const Case& c : cases) EXPECT_EQ(NameTakenByOther(layers, c.name, c.index), c.taken) << c.name << " at " << c.index;
}

TEST(ApplyEditedLayer, AppendsReplacesAndRefuses)
{
    TLayer edited = Plain("Strecha");
    TLayerList layers = {Plain(O), Plain("Fasada"), Sub("Okna", "Fasada")};
    // The second scheme holds Fasada twice, so a rename that stopped at the first match would be
    // noticed below.
    TSchemeList schemes = {{"Jaro", layers}, {"Podzim", {Plain(O), Plain("Fasada"), Plain("Fasada")}}};
    const TLayerList layersBefore = layers;
    const TSchemeList schemesBefore = schemes;

    // Refusals change nothing.
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, Plain(O), NewLayerIndex), TLayerApply::DuplicateName);
    // Okna is the name of layer 2, so layer 1 may not take it.
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, Plain("Okna"), 1), TLayerApply::DuplicateName);
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, edited, LostLayerIndex), TLayerApply::LayerLost);
    // The list has three layers, so 3 is the first index outside it. It must be refused as lost
    // and not treated as an append.
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, edited, 3), TLayerApply::LayerLost);
    EXPECT_EQ(layers, layersBefore);
    EXPECT_EQ(schemes, schemesBefore);

    // Keeping its own name touches no scheme.
    TLayer same = layers[1];
    // Only a colour differs. The schemes keep their own copies of the records, and those must not
    // pick up the new colour.
    same.MaskColor = 0x123456;
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, same, 1), TLayerApply::Replaced);
    EXPECT_EQ(layers[1], same);
    EXPECT_EQ(schemes, schemesBefore);

    // A rename reaches every saved record of that name in every scheme, but not the parent
    // name of a sub-layer.
    TLayer renamed = layers[1];
    renamed.Name = "Pruceli";
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, renamed, 1), TLayerApply::Replaced);
    EXPECT_EQ(layers[1].Name, "Pruceli");
    // Sub-layers keep the old parent name as text, in the list and in the schemes alike. Code that
    // also renamed the parent links would fail here.
    EXPECT_EQ(layers[2].ParentName, "Fasada");
    EXPECT_EQ(Names(schemes[0].SavedLayers), (std::vector<std::string>{O, "Pruceli", "Okna"}));
    EXPECT_EQ(schemes[0].SavedLayers[2].ParentName, "Fasada");
    EXPECT_EQ(Names(schemes[1].SavedLayers), (std::vector<std::string>{O, "Pruceli", "Pruceli"}));

    // Strecha is free in the list by now, so the record goes to the end and becomes layer 3.
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, edited, NewLayerIndex), TLayerApply::Appended);
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers.back(), edited);
}

TEST(ApplyEditedLayer, TheListHoldsAtMostTheLayersAFileCanHold)
{
    TLayerList layers = {Plain(O)};
    // With Originál this makes MaxLayers - 1 layers, which leaves room for exactly one more.
    for (int i = 1; i < MaxLayers - 1; ++i) layers.push_back(Plain("L" + std::to_string(i)));
    TSchemeList schemes;
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, Plain("posledni"), NewLayerIndex), TLayerApply::Appended);
    EXPECT_EQ(layers.size(), static_cast<std::size_t>(MaxLayers));
    // The name is new, so the refusal can only come from the limit. The size check after it shows
    // that nothing was appended.
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, Plain("navic"), NewLayerIndex), TLayerApply::ListFull);
    EXPECT_EQ(layers.size(), static_cast<std::size_t>(MaxLayers));
    // Editing a layer of a full list is still allowed.
    EXPECT_EQ(ApplyEditedLayer(layers, schemes, Plain("jiny"), 7), TLayerApply::Replaced);
}
