#include "model/mask.h"

#include <algorithm>

std::unique_ptr<TMask> TMask::CreateBlank(std::int32_t W, std::int32_t H)
{
    auto mask = std::make_unique<TMask>();
    mask->Width = W;
    mask->Height = H;
    mask->Rows.assign(static_cast<std::size_t>(std::max(H, 0)), TMaskRow{TMaskRun{0, 0, W - 1}});
    return mask;
}

std::unique_ptr<TMask> TMask::CreateCopy(const TMask& Src)
{
    auto mask = std::make_unique<TMask>();
    mask->Width = Src.Width;
    mask->Height = Src.Height;
    mask->Rows = Src.Rows;
    mask->LayerLocked = Src.LayerLocked;
    return mask;
}

std::uint8_t TMask::LayerAt(std::int32_t X, std::int32_t Y) const
{
    if (Y < 0 || Y >= Height || Y >= static_cast<std::int32_t>(Rows.size())) return 0;
    for (const TMaskRun& run : Rows[static_cast<std::size_t>(Y)])
        if (run.StartX <= X && X <= run.EndX) return run.Layer;
    return 0;
}

void TMask::FillSpan(std::int32_t X1, std::int32_t X2, std::int32_t Y, std::uint8_t Layer)
{
    if (LayerLocked[Layer]) return;
    if (Width <= 0 || Height <= 0) return;
    X1 = std::clamp(X1, 0, Width - 1);
    X2 = std::clamp(X2, 0, Width - 1);
    Y = std::clamp(Y, 0, Height - 1);
    TMaskRow& row = Rows[static_cast<std::size_t>(Y)];
    if (RowIsWellFormed(row))
        FillSpanSplice(row, X1, X2, Layer);
    else
        FillSpanExpanded(row, X1, X2, Layer);
}

bool TMask::RowIsWellFormed(const TMaskRow&) const { return false; }

void TMask::FillSpanSplice(TMaskRow& row, std::int32_t X1, std::int32_t X2, std::uint8_t Layer)
{
    FillSpanExpanded(row, X1, X2, Layer);
}

void TMask::FillSpanExpanded(TMaskRow& row, std::int32_t X1, std::int32_t X2, std::uint8_t Layer)
{
    // The reference form: expand the row to one owner per column, paint, rebuild maximal runs.
    std::vector<std::uint8_t> owner(static_cast<std::size_t>(Width), 0);
    std::vector<bool> ownerLocked(static_cast<std::size_t>(Width), false);
    for (const TMaskRun& run : row) {
        const std::int32_t s = std::max(run.StartX, 0);
        const std::int32_t e = std::min(run.EndX, Width - 1);
        for (std::int32_t x = s; x <= e; ++x) {
            owner[static_cast<std::size_t>(x)] = run.Layer;
            ownerLocked[static_cast<std::size_t>(x)] = LayerLocked[run.Layer];
        }
    }
    for (std::int32_t x = X1; x <= X2; ++x)
        if (!ownerLocked[static_cast<std::size_t>(x)]) owner[static_cast<std::size_t>(x)] = Layer;
    row.clear();
    for (std::int32_t x = 0; x < Width; ++x) {
        if (x == 0 || owner[static_cast<std::size_t>(x)] != owner[static_cast<std::size_t>(x - 1)])
            row.push_back(TMaskRun{owner[static_cast<std::size_t>(x)], x, x});
        else
            row.back().EndX = x;
    }
}
