// Editing the mask as the windows do, read from the input byte by byte: spans painted with and
// against locks, padlocks switched, layers removed (sub-layers handing their pixels to their
// parent) and cleared, undo steps pushed, undone and redone. A plain model beside it holds one
// owner per pixel and a history of full copies; after every step both must agree.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/undo_history.h"
#include "fuzz_entries.h"
#include "fuzz_files.h"
#include "fuzz_mask_model.h"
#include "model/layer_commands.h"
#include "model/mask.h"

namespace fuzz {

namespace {

// Turns the input into choices, front to back. A step begun on the last byte still completes,
// because reads past the end yield 0 and leave pos_ where it is.
class TReader {
public:
    explicit TReader(TBytes Input) : input_(Input) {}
    bool More() const { return pos_ < input_.size(); }
    std::uint8_t Byte() { return pos_ < input_.size() ? input_[pos_++] : 0; }
    // A coordinate inside 0..Limit-1 or a few pixels beyond either side.
    std::int32_t Coordinate(std::int32_t Limit) { return static_cast<std::int32_t>(Byte() % (Limit + 8)) - 4; }

private:
    TBytes input_;
    std::size_t pos_ = 0;
};

// What the mask must be: an owner per pixel, the lock table, the line tool's open end.
struct TModelState {
    std::vector<std::vector<std::uint8_t>> Owners;
    std::array<bool, 256> Locked{};
    std::int32_t LineX = -1, LineY = -1;
    bool operator==(const TModelState&) const = default;
};

// The history as full copies, stepping as the undo history promises to.
class TModelHistory {
public:
    // Drops the steps after undoCurrent_ before appending, so a new branch replaces what could be
    // redone. With three steps and undoCurrent_ 0 after an undo, the push leaves two steps,
    // undoCurrent_ 1 and nothing to redo.
    void Push(const TModelState& State)
    {
        steps_.resize(static_cast<std::size_t>(undoCurrent_ + 1));
        steps_.push_back(State);
        undoCurrent_ = static_cast<int>(steps_.size()) - 1;
        redoNext_ = -1;
        Saved = true;
    }
    bool Undo(TModelState& State)
    {
        if (undoCurrent_ < 0) return false;
        // An edited state that no step holds is stored first, so that a redo can bring it back.
        // Push moves undoCurrent_ to that new step, hence the saved index: the undo must go to the
        // step before the edit.
        if (!Saved) {
            const int before = undoCurrent_;
            Push(State);
            undoCurrent_ = before;
        }
        State = steps_[static_cast<std::size_t>(undoCurrent_)];
        // With steps 0 and 1 and an unsaved edit, the push adds step 2, the undo shows step 1,
        // redoNext_ becomes 2 and undoCurrent_ 0. Without a later step redoNext_ names the shown
        // one itself. undoCurrent_ stops at 0, so further undos keep succeeding with the oldest
        // step.
        redoNext_ = undoCurrent_ < static_cast<int>(steps_.size()) - 1 ? undoCurrent_ + 1 : undoCurrent_;
        if (undoCurrent_ > 0) --undoCurrent_;
        return true;
    }
    // Overwrites State without storing it first, even if Saved is false; Undo is the one that
    // keeps an unsaved state.
    bool Redo(TModelState& State)
    {
        if (redoNext_ < 0) return false;
        State = steps_[static_cast<std::size_t>(redoNext_)];
        undoCurrent_ = redoNext_;
        redoNext_ = undoCurrent_ + 1 < static_cast<int>(steps_.size()) ? undoCurrent_ + 1 : -1;
        return true;
    }
    // Leaves Saved as it is. Check compares that flag with the real history's, so both must treat
    // a clear alike.
    void Clear()
    {
        steps_.clear();
        undoCurrent_ = redoNext_ = -1;
    }
    int UndoCurrent() const { return undoCurrent_; }
    int RedoNext() const { return redoNext_; }
    std::size_t Size() const { return steps_.size(); }

    bool Saved = false;

private:
    std::vector<TModelState> steps_;
    int undoCurrent_ = -1, redoNext_ = -1;
};

// Runs the real mask, layer list and undo history beside the model. A step applies the same change
// to both sides and then compares them, so an operation added here must update both. The reader is
// held by reference and must outlive the session.
class TSession {
public:
    explicit TSession(TReader& In) : in_(In)
    {
        width_ = 1 + In.Byte() % 40;
        height_ = 1 + In.Byte() % 5;
        mask_ = TMask::CreateBlank(width_, height_);
        model_.Owners.assign(static_cast<std::size_t>(height_), std::vector<std::uint8_t>(static_cast<std::size_t>(width_), 0));
        const int count = 1 + In.Byte() % 8;
        for (int i = 0; i < count; ++i) {
            TLayer layer;
            InitDefaultLayer(layer);
            layer.Name = i == 0 ? OriginalLayerName : "L" + std::to_string(i);
            // Some layers are sub-layers of an earlier one, or of a name that no layer bears.
            const std::uint8_t parent = In.Byte();
            if (i > 0 && parent % 3 == 0) {
                // For i 4, byte 9 names L1 as the parent and byte 6 the name nikdo. The remainder
                // is below i, so the number in the name is that of an earlier layer.
                layer.Subordinate = true;
                layer.ParentName = parent % 2 ? "L" + std::to_string(parent % i) : "nikdo";
            }
            layers_.push_back(layer);
        }
    }

    void Step()
    {
        switch (in_.Byte() % 9) {
        case 0: PaintSpan(); break;
        case 1: PaintSpans(); break;
        case 2: SwitchPadlock(); break;
        case 3: Remove(); break;
        case 4: ClearLayer(); break;
        case 5: PushStep(); break;
        case 6: Undo(); break;
        case 7: Redo(); break;
        case 8: MoveLineEnd(); break;
        }
        Check();
    }

private:
    std::uint8_t AnyLayer() { return static_cast<std::uint8_t>(in_.Byte() % layers_.size()); }

    // The painting tools push their step first, then paint, and the shown mask is then not stored.
    void Edited()
    {
        history_.CurrentStateSaved = false;
        modelHistory_.Saved = false;
    }

    void PaintOwners(std::int32_t X1, std::int32_t X2, std::int32_t Y, std::uint8_t Layer)
    {
        if (model_.Locked[Layer]) return;
        const std::int32_t y = Clamp(Y, height_ - 1);
        // Both ends are clamped, not clipped: at width 10 a span from 11 to 13 paints pixel 9.
        // Ends that are still reversed after clamping paint nothing, yet the row is noted below.
        for (std::int32_t x = Clamp(X1, width_ - 1); x <= Clamp(X2, width_ - 1); ++x) {
            std::uint8_t& owner = model_.Owners[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (!model_.Locked[owner]) owner = Layer;
        }
        painted_.push_back(y);
    }

    void PaintSpan()
    {
        // Separate initialisers fix the order of the reads, and the braces in PaintSpans do too.
        // As arguments of one call their order would be unspecified, and a stored input could mean
        // different edits under another compiler.
        const std::int32_t x1 = in_.Coordinate(width_), x2 = in_.Coordinate(width_), y = in_.Coordinate(height_);
        const std::uint8_t layer = AnyLayer();
        mask_->FillSpan(x1, x2, y, layer);
        PaintOwners(x1, x2, y, layer);
        Edited();
    }

    void PaintSpans()
    {
        const std::int32_t y = in_.Coordinate(height_);
        const std::uint8_t layer = AnyLayer();
        std::vector<TMask::TColumnSpan> spans(in_.Byte() % 4);
        for (auto& span : spans) span = {in_.Coordinate(width_), in_.Coordinate(width_)};
        mask_->FillSpans(y, spans, layer);
        for (const auto& span : spans) PaintOwners(span.X1, span.X2, y, layer);
        Edited();
    }

    // The padlock of the layer list: the record and the mask's table together.
    void SwitchPadlock()
    {
        const std::uint8_t i = AnyLayer();
        TLayer& layer = layers_[i];
        layer.Locked = !layer.Locked;
        mask_->SetLocked(i, layer.Locked);
        model_.Locked[i] = layer.Locked;
    }

    void Remove()
    {
        if (layers_.size() < 2) return;
        // L runs from 1 to the last index, so layer 0 stays and can inherit when no parent is
        // found.
        const int L = 1 + in_.Byte() % static_cast<int>(layers_.size() - 1);
        // The heir as the sub-layer rule names it: the last other layer of the parent's name.
        int heir = 0;
        if (layers_[static_cast<std::size_t>(L)].Subordinate)
            for (int j = 0; j < static_cast<int>(layers_.size()); ++j)
                if (j != L && layers_[static_cast<std::size_t>(j)].Name == layers_[static_cast<std::size_t>(L)].ParentName) heir = j;
        const int oldLast = static_cast<int>(layers_.size()) - 1;
        const std::string name = layers_[static_cast<std::size_t>(L)].Name;
        const int given = RemoveLayer(layers_, *mask_, L);
        // Layers past L move down by one, so an heir at 4 becomes 3 when L is 2. In the loop
        // below, with L 2 and heir 0, owners 0, 1, 2, 3 become 0, 1, 0, 2.
        const int expectedHeir = heir > L ? heir - 1 : heir;
        Require(given == expectedHeir, "RemoveLayer names another heir");
        for (auto& row : model_.Owners)
            for (std::uint8_t& owner : row)
                owner = static_cast<std::uint8_t>(owner < L ? owner : owner == L ? expectedHeir : owner - 1);
        // The records decide the locks after a removal. An undo restores the model's lock table
        // but not the records in layers_, so the two may differ until here. The slot the list no
        // longer uses must end up unlocked.
        for (std::size_t j = 0; j < layers_.size(); ++j) model_.Locked[j] = layers_[j].Locked;
        model_.Locked[static_cast<std::size_t>(oldLast)] = false;
        for (const TLayer& layer : layers_)
            Require(!(layer.Subordinate && layer.ParentName == name), "a sub-layer of the removed layer is still one");
        // The window clears the history after a removal.
        history_.Clear();
        modelHistory_.Clear();
    }

    void ClearLayer()
    {
        const std::uint8_t i = AnyLayer();
        const bool allowed = i != 0 && !model_.Locked[i] && !model_.Locked[0];
        // Called even when the clear is not allowed, so that Check proves the refusal changed
        // nothing. Layer 0 receives the pixels, so its lock forbids the clear as well.
        ClearLayerPixels(*mask_, i);
        if (!allowed) return;
        for (std::size_t y = 0; y < model_.Owners.size(); ++y) {
            bool holds = false;
            for (std::uint8_t& owner : model_.Owners[y])
                if (owner == i) {
                    owner = 0;
                    holds = true;
                }
            if (holds) painted_.push_back(static_cast<std::int32_t>(y));
        }
        Edited();
    }

    void PushStep()
    {
        history_.Push(*mask_, lineX_, lineY_);
        modelHistory_.Push(model_);
    }

    void Undo()
    {
        // model_ carries the line's end too, so the comparison in Check also requires the real
        // undo to restore lineX_ and lineY_.
        const bool modelDid = modelHistory_.Undo(model_);
        const bool did = history_.Undo({mask_, lineX_, lineY_});
        Require(did == modelDid, "undo did something else than the history promises");
    }

    void Redo()
    {
        const bool modelDid = modelHistory_.Redo(model_);
        const bool did = history_.Redo({mask_, lineX_, lineY_});
        Require(did == modelDid, "redo did something else than the history promises");
    }

    void MoveLineEnd()
    {
        lineX_ = in_.Coordinate(width_);
        lineY_ = in_.Coordinate(height_);
        model_.LineX = lineX_;
        model_.LineY = lineY_;
    }

    void Check()
    {
        const TMask& mask = *mask_;
        // Comes first because the loops below index Rows by height_.
        Require(mask.Width == width_ && mask.Height == height_ && mask.Rows.size() == static_cast<std::size_t>(height_),
                "the mask changed its size");
        for (std::int32_t y = 0; y < height_; ++y) {
            const TMaskRow& row = mask.Rows[static_cast<std::size_t>(y)];
            Require(RowIsWhole(row, width_), "a row is not whole");
            for (const TMaskRun& run : row) Require(run.Layer < layers_.size(), "a row names a layer past the list");
            Require(RowOwnedAs(row, model_.Owners[static_cast<std::size_t>(y)]), "a row differs from the model");
        }
        // Painting leaves every row it rebuilt maximal (a removal's renumbering may leave others not).
        for (std::int32_t y : painted_) Require(RowIsMaximal(mask.Rows[static_cast<std::size_t>(y)]), "a painted row is not maximal");
        // The duty to be maximal lasts one step: a later removal may renumber neighbouring runs to
        // the same layer and leave them apart.
        painted_.clear();
        Require(mask.LayerLocked == model_.Locked, "the lock table differs from the model");
        Require(lineX_ == model_.LineX && lineY_ == model_.LineY, "the line end differs from the model");
        Require(history_.UndoCurrent() == modelHistory_.UndoCurrent() && history_.RedoNext() == modelHistory_.RedoNext() &&
                    history_.Steps().size() == modelHistory_.Size() && history_.CurrentStateSaved == modelHistory_.Saved,
                "the undo chain differs from the model");
        for (const TUndoStep& step : history_.Steps())
            Require(step.Snapshot.Width() == width_ && step.Snapshot.Height() == height_, "an undo step has another size");
    }

    TReader& in_;
    std::int32_t width_ = 1, height_ = 1;
    std::unique_ptr<TMask> mask_;
    TLayerList layers_;
    TUndoHistory history_;
    std::int32_t lineX_ = -1, lineY_ = -1;
    TModelState model_;
    TModelHistory modelHistory_;
    std::vector<std::int32_t> painted_;
};

}  // namespace

void MaskEdits(TBytes Input)
{
    TReader in(Input);
    TSession session(in);
    // The session's constructor takes its bytes first. An input used up by then gives no steps and
    // so no check; the cap of 2000 bounds the time a long input takes.
    for (int steps = 0; in.More() && steps < 2000; ++steps) session.Step();
}

}  // namespace fuzz
