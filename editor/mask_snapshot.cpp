#include "editor/mask_snapshot.h"

namespace {

// Field by field: the padding inside a run is not part of its value.
bool SameRuns(const TMaskRow& a, const TMaskRow& b)
{
    if (a.size() != b.size()) return false;
    const TMaskRun* p = a.data();
    const TMaskRun* q = b.data();
    for (std::size_t i = 0, n = a.size(); i < n; ++i)
        if (p[i].StartX != q[i].StartX || p[i].EndX != q[i].EndX || p[i].Layer != q[i].Layer) return false;
    return true;
}

}  // namespace

TMaskSnapshot TMaskSnapshot::Take(const TMask& Mask, const TMaskSnapshot* Basis)
{
    TMaskSnapshot snapshot;
    snapshot.width_ = Mask.Width;
    snapshot.height_ = Mask.Height;
    snapshot.layerLocked_ = Mask.LayerLocked;
    const std::size_t rows = Mask.Rows.size();
    const bool comparable = Basis && Basis->width_ == Mask.Width && Basis->rows_.size() == rows;
    snapshot.rows_.reserve(rows);
    for (std::size_t y = 0; y < rows; ++y) {
        const TMaskRow& row = Mask.Rows[y];
        if (comparable && SameRuns(*Basis->rows_[y], row))
            snapshot.rows_.push_back(Basis->rows_[y]);
        else
            snapshot.rows_.push_back(std::make_shared<const TMaskRow>(row));
    }
    return snapshot;
}

std::unique_ptr<TMask> TMaskSnapshot::Restore() const
{
    auto mask = std::make_unique<TMask>();
    mask->Width = width_;
    mask->Height = height_;
    mask->LayerLocked = layerLocked_;
    mask->Rows.reserve(rows_.size());
    for (const auto& row : rows_) mask->Rows.push_back(*row);
    return mask;
}

bool TMaskSnapshot::SharesRow(const TMaskSnapshot& Other, std::int32_t Y) const
{
    const auto y = static_cast<std::size_t>(Y);
    return y < rows_.size() && y < Other.rows_.size() && rows_[y] == Other.rows_[y];
}
