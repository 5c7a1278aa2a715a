#pragma once
// A stored state of the mask for the undo history. Rows are immutable once stored and shared
// between snapshots that hold them unchanged, so a history costs what its steps changed rather
// than a whole mask per step; restoring still gives a mask of its own that shares nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/mask.h"

class TMaskSnapshot {
public:
    TMaskSnapshot() = default;

    // Stores Mask. Every row equal to the same row of Basis (when given and of the same size)
    // is shared with it instead of copied; the result is the same as a full copy.
    static TMaskSnapshot Take(const TMask& Mask, const TMaskSnapshot* Basis = nullptr);

    // A new mask with the stored rows and lock table, as CreateCopy of the mask once stored.
    std::unique_ptr<TMask> Restore() const;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    const std::array<bool, 256>& LayerLocked() const { return layerLocked_; }
    const TMaskRow& Row(std::int32_t Y) const { return *rows_[static_cast<std::size_t>(Y)]; }
    // Whether row Y is the very row stored in Other (shared, not merely equal).
    bool SharesRow(const TMaskSnapshot& Other, std::int32_t Y) const;

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::array<bool, 256> layerLocked_{};
    std::vector<std::shared_ptr<const TMaskRow>> rows_;
};
