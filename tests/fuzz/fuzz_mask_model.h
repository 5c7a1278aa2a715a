#pragma once
// The mask in its plainest form, one owner per pixel, which the run-length rows must always
// agree with, and the checks of a row's shape. Slow on purpose: nothing here is shared with the
// code under test.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "model/mask.h"

namespace fuzz {

// One row expanded: the owner of every column and whether that owner counted as locked.
struct TOwnerRow {
    std::vector<std::uint8_t> Owner;
    std::vector<std::uint8_t> OwnerLocked;
};

// The expansion that painting starts from: a column no run covers belongs to an unlocked layer
// 0, parts of runs outside the picture are ignored, and a later run wins over an earlier one.
inline TOwnerRow ExpandRow(const TMaskRow& Row, std::int32_t Width, const std::array<bool, 256>& Locked)
{
    TOwnerRow row{std::vector<std::uint8_t>(static_cast<std::size_t>(Width), 0),
                  std::vector<std::uint8_t>(static_cast<std::size_t>(Width), 0)};
    for (const TMaskRun& run : Row)
        for (std::int32_t x = std::max(run.StartX, 0); x <= std::min(run.EndX, Width - 1); ++x) {
            row.Owner[static_cast<std::size_t>(x)] = run.Layer;
            row.OwnerLocked[static_cast<std::size_t>(x)] = Locked[run.Layer];
        }
    return row;
}

// FillSpan's effect on the expansion, for coordinates already clamped; a locked Layer paints
// nothing.
inline void PaintOwners(TOwnerRow& Row, std::int32_t X1, std::int32_t X2, std::uint8_t Layer,
                        const std::array<bool, 256>& Locked)
{
    if (Locked[Layer]) return;
    for (std::int32_t x = X1; x <= X2; ++x)
        if (!Row.OwnerLocked[static_cast<std::size_t>(x)]) {
            Row.Owner[static_cast<std::size_t>(x)] = Layer;
            Row.OwnerLocked[static_cast<std::size_t>(x)] = 0;
        }
}

inline std::int32_t Clamp(std::int32_t V, std::int32_t Last) { return std::clamp(V, 0, Last); }

// The runs cover 0..Width-1 in order, each at least one pixel, without gaps or overlaps.
inline bool RowIsWhole(const TMaskRow& Row, std::int32_t Width)
{
    if (Row.empty() || Row.front().StartX != 0 || Row.back().EndX != Width - 1) return false;
    for (std::size_t i = 0; i < Row.size(); ++i) {
        if (Row[i].StartX > Row[i].EndX) return false;
        if (i > 0 && Row[i].StartX != Row[i - 1].EndX + 1) return false;
    }
    return true;
}

// No two neighbouring runs of one layer.
inline bool RowIsMaximal(const TMaskRow& Row)
{
    for (std::size_t i = 1; i < Row.size(); ++i)
        if (Row[i].Layer == Row[i - 1].Layer) return false;
    return true;
}

// A whole row gives every column the owner that Owners names.
inline bool RowOwnedAs(const TMaskRow& Row, const std::vector<std::uint8_t>& Owners)
{
    for (const TMaskRun& run : Row)
        for (std::int32_t x = run.StartX; x <= run.EndX; ++x)
            if (Owners[static_cast<std::size_t>(x)] != run.Layer) return false;
    return true;
}

// A row that painting rebuilt: whole, maximal and owned as the expansion says.
inline void RequirePaintedRow(const TMaskRow& Row, std::int32_t Width, const std::vector<std::uint8_t>& Owners)
{
    Require(RowIsWhole(Row, Width), "a painted row is not whole");
    Require(RowIsMaximal(Row), "a painted row holds neighbours of one layer");
    Require(RowOwnedAs(Row, Owners), "a painted row's owners differ from the expansion");
}

}  // namespace fuzz
