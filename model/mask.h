#pragma once
// The run-length mask: every photograph pixel belongs to exactly one layer, named by its index in
// the layer list. Rows are runs of equal layer from left to right; a lock flag per layer index
// keeps locked layers from being painted with or painted over.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "model/layer.h"
#include "platform/plain/safe_file.h"

// Trivial, without default member values, so that the standard library copies rows as blocks
// of memory (the undo snapshot copies every row). Write TMaskRun run{} for a zeroed run.
struct TMaskRun {
    std::uint8_t Layer;
    std::int32_t StartX;
    std::int32_t EndX;  // inclusive

    bool operator==(const TMaskRun&) const = default;
};
static_assert(std::is_trivial_v<TMaskRun> && std::is_standard_layout_v<TMaskRun>);

using TMaskRow = std::vector<TMaskRun>;

// The mask file reader refused the file (more layers than a file may hold). The caller shows
// "Soubor je špatný"; the lists it passed are left as they were.
class EMaskFileRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TMask {
public:
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Code that writes the rows other than through FillSpan and FillSpans (or builds a new mask)
    // calls NoteRowsChanged afterwards: edits are known row by row (see RowStamp).
    std::vector<TMaskRow> Rows;
    std::array<bool, 256> LayerLocked{};

    static std::unique_ptr<TMask> CreateBlank(std::int32_t W, std::int32_t H);
    static std::unique_ptr<TMask> CreateCopy(const TMask& Src);

    // Reads a mask file. Throws EInOutError for a file that cannot be opened or is short or
    // damaged, EMaskFileRefused for more than 255 layers. Layers and Schemes are replaced only
    // when the whole file has been read.
    static std::unique_ptr<TMask> CreateFromFile(const std::string& FileName, TLayerList& Layers,
                                                 TSchemeList& Schemes);
    // The same from the file's bytes, already read; FileName only names the file in messages.
    static std::unique_ptr<TMask> CreateFromBytes(std::span<const std::uint8_t> Bytes, const std::string& FileName,
                                                  TLayerList& Layers, TSchemeList& Schemes);

    std::uint8_t LayerAt(std::int32_t X, std::int32_t Y) const;

    // Gives pixels X1..X2 of row Y to Layer as far as locks allow. Coordinates are clamped to
    // the picture (not clipped) and never exchanged; the row is rebuilt into maximal runs even
    // when nothing changes. A locked Layer leaves the row untouched.
    void FillSpan(std::int32_t X1, std::int32_t X2, std::int32_t Y, std::uint8_t Layer);

    // The same row as FillSpan(X1, X2, Y, Layer) for each span in turn, with the row checked
    // and rebuilt once: spans of one layer give each pixel the same owner in any order. For
    // writers of many spans to a row (the flood fill, the line tool). No spans: nothing happens.
    // Returns the columns whose owner may have changed, for the redraw: from the first span's
    // start to the last one's end once clamped, the whole row when it was damaged, none
    // (X1 > X2) when nothing was painted. A row it names is left in maximal runs.
    struct TColumnSpan {
        std::int32_t X1, X2;
    };
    TColumnSpan FillSpans(std::int32_t Y, const std::vector<TColumnSpan>& Spans, std::uint8_t Layer);

    void SetLocked(std::uint8_t Layer, bool Value) { LayerLocked[Layer] = Value; }

    // Edits through FillSpan and FillSpans are stamped row by row, so that the undo history can
    // tell a row no edit has touched since it last looked without reading the row. Code that
    // changes Rows in any other way calls NoteRowsChanged afterwards, which makes the mask a new
    // one to that history (every row is read again).
    std::uint64_t Identity() const { return identity_; }
    std::uint64_t RowStamp(std::int32_t Y) const
    {
        const auto y = static_cast<std::size_t>(Y);
        return y < rowStamps_.size() ? rowStamps_[y] : 0;
    }
    void NoteRowsChanged()
    {
        identity_ = NewIdentity();
        maximal_.clear();
        changes_.clear();
        lookStamp_ = 0;
    }

    // Where row Y may differ from what it was while its stamp was Since: only in the runs that
    // meet columns X1 - 1 .. X2 + 1 (a run beside an edited column may have been merged), in
    // nothing when X1 > X2, or anywhere. Left of that the two rows hold the same runs at the
    // same places, right of it the same last runs, so a reader who kept the row as it was then
    // need compare only that part. Edits widen the record until someone notes a look; the first
    // edit of a row after a look starts it afresh from that row's stamp.
    struct TRowChange {
        std::uint64_t Since = 0;
        std::int32_t X1 = 0, X2 = -1;
        bool Anywhere = true;
    };
    TRowChange ChangeOf(std::int32_t Y) const
    {
        const auto y = static_cast<std::size_t>(Y);
        return y < changes_.size() ? changes_[y] : TRowChange{};
    }
    // Told by a reader that keeps what it saw of every row now (the undo history), so that the
    // records start again from here. Bookkeeping only: what the mask holds does not change.
    void NoteLooked() const { lookStamp_ = lastStamp_ + 1; }

    // Writes the mask file with WriteFileSafely, so a failed save leaves the previous file
    // intact; a mask or lists the file cannot hold are refused before anything is written.
    // Throws EInOutError.
    void SaveMaskFile(const std::string& FileName, const TLayerList& Layers,
                      const TSchemeList& Schemes) const;
    // The same file under a temporary name, for a caller that commits it together with others.
    TPreparedFile PrepareMaskFile(const std::string& FileName, const TLayerList& Layers,
                                  const TSchemeList& Schemes) const;

    TMask() = default;
    TMask(const TMask&) = delete;
    TMask& operator=(const TMask&) = delete;

private:
    // Damaged: gaps, overlaps or runs outside the row (only from a damaged file). WellFormed:
    // contiguous runs covering the row, some neighbours of equal layer. Maximal: well-formed
    // with no equal neighbours, as FillSpan leaves every row.
    enum class TRowShape { Damaged, WellFormed, Maximal };
    TRowShape ShapeOf(const TMaskRow& row) const;
    void FillSpanLocal(TMaskRow& row, std::int32_t X1, std::int32_t X2, std::uint8_t Layer);
    void FillSpanSplice(TMaskRow& row, std::int32_t X1, std::int32_t X2, std::uint8_t Layer);
    void FillSpanExpanded(TMaskRow& row, std::int32_t X1, std::int32_t X2, std::uint8_t Layer);

    static std::uint64_t NewIdentity();
    // Stamps row y for an edit about to change it as Shape's rows change: a maximal row only in
    // runs meeting X1 - 1 .. X2 + 1 (nothing when X1 > X2), any other row anywhere.
    void StampRow(std::size_t y, TRowShape shape, std::int32_t X1, std::int32_t X2);
    // The shape of row y, known without reading it when an edit left it in maximal runs and it
    // has the memory, length and width it had then.
    TRowShape ShapeOfRow(std::size_t y) const;
    void NoteMaximal(std::size_t y);
    struct TKnownRow {
        const TMaskRun* Data = nullptr;
        std::size_t Size = 0;
        std::int32_t Width = 0;
        bool operator==(const TKnownRow&) const = default;
    };
    std::vector<TKnownRow> maximal_;

    std::uint64_t identity_ = NewIdentity();
    std::uint64_t lastStamp_ = 0;
    std::vector<std::uint64_t> rowStamps_;  // per row, the last edit's stamp; rows past its end: 0
    std::vector<TRowChange> changes_;        // per row; rows past its end: anywhere
    // Above every stamp given before the last look (NoteLooked); 0: no look since NoteRowsChanged.
    mutable std::uint64_t lookStamp_ = 0;

    TMaskRow scratch_;  // reused by FillSpan so that painting allocates nothing per call
    std::vector<TColumnSpan> spans_;  // the spans of FillSpans, clamped, in order and joined
};
