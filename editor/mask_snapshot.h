#pragma once
// A stored state of the mask for the undo history. Rows are immutable once stored and shared
// between snapshots that hold them unchanged, and a row an edit changed in a few runs is stored
// as those runs over the row it was before, so a history costs what its steps changed rather
// than a whole mask (or whole rows) per step; restoring still gives a mask of its own that
// shares nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/mask.h"

class TMaskSnapshot {
public:
    TMaskSnapshot() = default;

    // What a Take saw of the mask it stored: the mask's identity and, row by row, the row's
    // memory, length and edit stamp (TMask::RowStamp).
    struct TSeenRow {
        const TMaskRun* Data = nullptr;
        std::size_t Size = 0;
        std::uint64_t Stamp = 0;
        bool operator==(const TSeenRow&) const = default;
    };
    struct TSeen {
        std::uint64_t Mask = 0;  // no mask
        std::vector<TSeenRow> Rows;
    };

    // Stores Mask. Every row equal to the same row of Basis (when given and of the same size)
    // is shared with it instead of copied, and a row that differs from it in a part only is
    // stored as that part over the row Basis holds; the result is the same as a full copy.
    // SeenBefore, when given, is what the Take that stored Basis saw: a row of the same mask
    // still as seen then (no edit stamped since, the same memory and length) is shared without
    // being read. SeenNow, when given, receives what this Take saw.
    static TMaskSnapshot Take(const TMask& Mask, const TMaskSnapshot* Basis = nullptr,
                              const TSeen* SeenBefore = nullptr, TSeen* SeenNow = nullptr);

    // A new mask with the stored rows and lock table, as CreateCopy of the mask once stored.
    std::unique_ptr<TMask> Restore() const;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    const std::array<bool, 256>& LayerLocked() const { return layerLocked_; }
    // Row Y as stored.
    TMaskRow Row(std::int32_t Y) const;
    // Whether row Y is the very row stored in Other (shared, not merely equal).
    bool SharesRow(const TMaskSnapshot& Other, std::int32_t Y) const;
    // Whether row Y keeps its runs in memory of its own, or shares them with Mask's row Y.
    bool ReadsRowOf(const TMask& Mask, std::int32_t Y) const;

    // A stored row: Whole's runs, or, with a Patch, Whole's first Head runs, the Patch's runs
    // and Whole's last Tail runs. Whole is always a row stored whole, so a row is never more
    // than two pieces deep.
    struct TPatch {
        std::uint32_t Head = 0, Tail = 0;
        TMaskRow Runs;
    };
    struct TStoredRow {
        std::shared_ptr<const TMaskRow> Whole;
        std::shared_ptr<const TPatch> Patch;
    };

    // Row Y as it is kept: which Whole, and the patch over it if any.
    const TStoredRow& StoredRow(std::int32_t Y) const { return rows_[static_cast<std::size_t>(Y)]; }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::array<bool, 256> layerLocked_{};
    std::vector<TStoredRow> rows_;
};
