#include "editor/mask_snapshot.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>
#include <span>

namespace {

using TRuns = std::span<const TMaskRun>;

// A run's value field by field (the padding after its layer is no part of it): its bounds as one
// word and its layer.
struct TRunValue {
    std::uint64_t Bounds;
    std::uint8_t Layer;
};

TRunValue ValueOf(const TMaskRun& run)
{
    std::uint64_t bounds;
    static_assert(offsetof(TMaskRun, EndX) == offsetof(TMaskRun, StartX) + 4);
    std::memcpy(&bounds, &run.StartX, sizeof bounds);
    return {bounds, run.Layer};
}

bool SameRun(const TMaskRun& a, const TMaskRun& b)
{
    const TRunValue x = ValueOf(a), y = ValueOf(b);
    return x.Bounds == y.Bounds && x.Layer == y.Layer;
}

// The number of leading runs the two share; blocks of eight are compared without a branch each,
// since most rows compared are equal and read to their end.
std::size_t CommonHead(TRuns a, TRuns b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t diff = 0;
        for (std::size_t k = i; k < i + 8; ++k) {
            const TRunValue x = ValueOf(a[k]), y = ValueOf(b[k]);
            diff |= (x.Bounds ^ y.Bounds) | static_cast<std::uint64_t>(x.Layer ^ y.Layer);
        }
        if (diff != 0) break;
    }
    while (i < n && SameRun(a[i], b[i])) ++i;
    return i;
}

// The number of trailing runs the two share, at most Limit; blocks of eight as above.
std::size_t CommonTail(TRuns a, TRuns b, std::size_t limit)
{
    const TMaskRun* x = a.data() + a.size();
    const TMaskRun* y = b.data() + b.size();
    std::size_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        std::uint64_t diff = 0;
        for (std::size_t k = n + 1; k <= n + 8; ++k) {
            const TRunValue p = ValueOf(x[-static_cast<std::ptrdiff_t>(k)]), q = ValueOf(y[-static_cast<std::ptrdiff_t>(k)]);
            diff |= (p.Bounds ^ q.Bounds) | static_cast<std::uint64_t>(p.Layer ^ q.Layer);
        }
        if (diff != 0) break;
    }
    while (n < limit && SameRun(x[-static_cast<std::ptrdiff_t>(n) - 1], y[-static_cast<std::ptrdiff_t>(n) - 1])) ++n;
    return n;
}

// The pieces of a stored row, in order.
struct TPieces {
    TRuns Head, Middle, Tail;
    std::size_t Size() const { return Head.size() + Middle.size() + Tail.size(); }
};

TPieces PiecesOf(const TMaskSnapshot::TStoredRow& row)
{
    const TMaskRow& whole = *row.Whole;
    if (!row.Patch) return {TRuns(whole), {}, {}};
    const TMaskSnapshot::TPatch& patch = *row.Patch;
    return {TRuns(whole).first(patch.Head), TRuns(patch.Runs), TRuns(whole).last(patch.Tail)};
}

// The number of leading runs a stored row and Row share.
std::size_t CommonHead(const TPieces& stored, TRuns row)
{
    std::size_t shared = 0;
    for (const TRuns piece : {stored.Head, stored.Middle, stored.Tail}) {
        const std::size_t n = CommonHead(piece, row);
        shared += n;
        if (n < piece.size()) break;
        row = row.subspan(n);
    }
    return shared;
}

// The number of trailing runs a stored row and Row share, at most Limit.
std::size_t CommonTail(const TPieces& stored, TRuns row, std::size_t limit)
{
    std::size_t shared = 0;
    for (const TRuns piece : {stored.Tail, stored.Middle, stored.Head}) {
        const std::size_t n = CommonTail(piece, row, std::min({limit - shared, piece.size(), row.size()}));
        shared += n;
        if (n < piece.size() || shared == limit) break;
        row = row.first(row.size() - n);
    }
    return shared;
}

// The stored row without its first N runs, or without its last N runs.
TPieces DropFront(TPieces pieces, std::size_t n)
{
    for (TRuns* piece : {&pieces.Head, &pieces.Middle, &pieces.Tail}) {
        const std::size_t k = std::min(n, piece->size());
        *piece = piece->subspan(k);
        n -= k;
    }
    return pieces;
}

TPieces DropBack(TPieces pieces, std::size_t n)
{
    for (TRuns* piece : {&pieces.Tail, &pieces.Middle, &pieces.Head}) {
        const std::size_t k = std::min(n, piece->size());
        *piece = piece->first(piece->size() - k);
        n -= k;
    }
    return pieces;
}

// CommonHead of Stored and Row, which share their first From and their last Back runs: when both
// are as long, only the runs between are compared (reaching their end, the rows are equal).
std::size_t CommonHead(const TPieces& stored, TRuns row, std::size_t from, std::size_t back)
{
    const TPieces rest = DropFront(stored, from);
    if (stored.Size() == row.size() && from + back <= row.size()) {
        const std::size_t between = row.size() - from - back;
        const std::size_t n = CommonHead(DropBack(rest, back), row.subspan(from, between));
        return n == between ? row.size() : from + n;
    }
    return from + CommonHead(rest, row.subspan(from));
}

[[maybe_unused]] bool SameRuns(const TPieces& stored, TRuns row)
{
    return stored.Size() == row.size() && CommonHead(stored, row) == row.size();
}

// Row stored as the part where it differs from Whole, when that part is at most half of it;
// otherwise whole. Head, when known, is CommonHead of the row and Whole; Tail, when known with
// it, is CommonTail of the two within the rest.
TMaskSnapshot::TStoredRow Store(const TMaskRow& row, const std::shared_ptr<const TMaskRow>& whole,
                                std::optional<std::size_t> knownHead = std::nullopt,
                                std::optional<std::size_t> knownTail = std::nullopt)
{
    if (whole) {
        const TRuns runs(row), base(*whole);
        const std::size_t head = knownHead ? *knownHead : CommonHead(runs, base);
        const std::size_t tail = knownTail ? *knownTail : CommonTail(runs, base, std::min(runs.size(), base.size()) - head);
        const std::size_t middle = runs.size() - head - tail;
        if (middle == 0 && runs.size() == base.size()) return {whole, nullptr};  // back to Whole
        if (2 * middle <= runs.size()) {
            auto patch = std::make_shared<TMaskSnapshot::TPatch>();
            patch->Head = static_cast<std::uint32_t>(head);
            patch->Tail = static_cast<std::uint32_t>(tail);
            patch->Runs.assign(row.begin() + static_cast<std::ptrdiff_t>(head),
                               row.begin() + static_cast<std::ptrdiff_t>(head + middle));
            return {whole, std::move(patch)};
        }
    }
    return {std::make_shared<const TMaskRow>(row), nullptr};
}

// Row, which differs from the stored row Before only in the runs meeting columns X1 - 1 .. X2 + 1
// (in none when X1 > X2; TMask::TRowChange), stored as a full comparison would store it, reading
// about that part only: the runs left and right of it are Before's, found by binary search.
TMaskSnapshot::TStoredRow StoreChanged(const TMaskRow& row, const TMaskSnapshot::TStoredRow& before,
                                       std::int32_t X1, std::int32_t X2)
{
    const TPieces stored = PiecesOf(before);
    const TRuns live(row);
    if (X1 > X2) {
        assert(SameRuns(stored, live));
        return before;
    }
    // Edited rows are maximal, so their runs are in column order.
    const std::size_t left = static_cast<std::size_t>(
        std::partition_point(live.begin(), live.end(), [&](const TMaskRun& r) { return r.EndX < X1 - 1; }) - live.begin());
    const std::size_t right = static_cast<std::size_t>(
        live.end() - std::partition_point(live.begin(), live.end(), [&](const TMaskRun& r) { return r.StartX <= X2 + 1; }));
    assert(left + right <= std::min(live.size(), stored.Size()));
    assert(CommonHead(stored, live) >= left && CommonTail(stored, live, std::min(live.size(), stored.Size())) >= right);
    const std::size_t head = CommonHead(stored, live, left, right);
    if (head == live.size() && head == stored.Size()) return before;
    const std::size_t tail =
        right + CommonTail(DropBack(stored, right), live.first(live.size() - right),
                           std::min(live.size(), stored.Size()) - right);

    // What the row shares with Whole: the stored row itself when it is Whole; a patched one
    // holds Whole's first Head and last Tail runs and differs from Whole right after and before
    // them (its Head is exact), so only a row that agrees with the stored row up to there needs
    // comparing with Whole beyond, and only between what both ends are known to share.
    const TRuns whole(*before.Whole);
    std::size_t wholeHead = head;
    if (before.Patch && head >= before.Patch->Head) {
        wholeHead = CommonHead(TPieces{whole, {}, {}}, live, before.Patch->Head, std::min<std::size_t>(tail, before.Patch->Tail));
    }
    const std::size_t limit = std::min(live.size(), whole.size()) - wholeHead;
    std::size_t wholeTail = std::min(tail, limit);
    if (before.Patch && tail >= before.Patch->Tail) {
        const std::size_t t = before.Patch->Tail;
        wholeTail = limit <= t ? limit
                               : t + CommonTail(live.first(live.size() - t), whole.first(whole.size() - t), limit - t);
    }
    return Store(row, before.Whole, wholeHead, wholeTail);
}

}  // namespace

TMaskSnapshot TMaskSnapshot::Take(const TMask& Mask, const TMaskSnapshot* Basis, const TSeen* SeenBefore,
                                  TSeen* SeenNow)
{
    TMaskSnapshot snapshot;
    snapshot.width_ = Mask.Width;
    snapshot.height_ = Mask.Height;
    snapshot.layerLocked_ = Mask.LayerLocked;
    const std::size_t rows = Mask.Rows.size();
    const bool comparable = Basis && Basis->width_ == Mask.Width && Basis->rows_.size() == rows;
    const bool seen = comparable && SeenBefore && SeenBefore->Mask == Mask.Identity() && SeenBefore->Rows.size() == rows;
    std::vector<TSeenRow> seenNow(SeenNow ? rows : 0);
    // Rows of a few runs are read whole sooner than searched.
    constexpr std::size_t shortRow = 16;
    snapshot.rows_.reserve(rows);
    for (std::size_t y = 0; y < rows; ++y) {
        const TMaskRow& row = Mask.Rows[y];
        const TSeenRow look{row.data(), row.size(), Mask.RowStamp(static_cast<std::int32_t>(y))};
        if (SeenNow) seenNow[y] = look;
        if (!comparable) {
            snapshot.rows_.push_back(Store(row, nullptr));
            continue;
        }
        const TStoredRow& before = Basis->rows_[y];
        if (seen && SeenBefore->Rows[y] == look) {
            // Untouched since Basis stored it: the very runs Basis holds.
            assert(SameRuns(PiecesOf(before), row));
            snapshot.rows_.push_back(before);
        } else if (const TMask::TRowChange change = Mask.ChangeOf(static_cast<std::int32_t>(y));
                   seen && row.size() > shortRow && !change.Anywhere && change.Since <= SeenBefore->Rows[y].Stamp) {
            // Edited since only where the mask's record says: Basis's row is the row as it was
            // then (that Take saw it at a stamp no earlier than the record's start).
            snapshot.rows_.push_back(StoreChanged(row, before, change.X1, change.X2));
        } else if (!before.Patch) {
            // Compared once: the runs they share from the left tell both.
            const std::size_t head = CommonHead(TRuns(row), TRuns(*before.Whole));
            if (head == row.size() && head == before.Whole->size())
                snapshot.rows_.push_back(before);
            else
                snapshot.rows_.push_back(Store(row, before.Whole, head));
        } else {
            // The stored row and Whole agree on the patch's head, so what the row shares with
            // the stored row there it shares with Whole.
            const TPieces pieces = PiecesOf(before);
            const std::size_t head = CommonHead(pieces, TRuns(row));
            const std::size_t patchHead = before.Patch->Head;
            if (head == row.size() && head == pieces.Size())
                snapshot.rows_.push_back(before);
            else
                snapshot.rows_.push_back(Store(row, before.Whole,
                                               head < patchHead ? head
                                                                : patchHead + CommonHead(TRuns(row).subspan(patchHead),
                                                                                         TRuns(*before.Whole).subspan(patchHead))));
        }
    }
    if (SeenNow) {
        *SeenNow = TSeen{Mask.Identity(), std::move(seenNow)};
        Mask.NoteLooked();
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
    for (const TStoredRow& row : rows_) {
        if (!row.Patch) {
            mask->Rows.push_back(*row.Whole);
            continue;
        }
        const TPieces pieces = PiecesOf(row);
        TMaskRow& out = mask->Rows.emplace_back();
        out.reserve(pieces.Size());
        for (const TRuns piece : {pieces.Head, pieces.Middle, pieces.Tail}) out.insert(out.end(), piece.begin(), piece.end());
    }
    return mask;
}

TMaskRow TMaskSnapshot::Row(std::int32_t Y) const
{
    const TPieces pieces = PiecesOf(rows_[static_cast<std::size_t>(Y)]);
    TMaskRow row;
    row.reserve(pieces.Size());
    for (const TRuns piece : {pieces.Head, pieces.Middle, pieces.Tail}) row.insert(row.end(), piece.begin(), piece.end());
    return row;
}

bool TMaskSnapshot::SharesRow(const TMaskSnapshot& Other, std::int32_t Y) const
{
    const auto y = static_cast<std::size_t>(Y);
    return y < rows_.size() && y < Other.rows_.size() && rows_[y].Whole == Other.rows_[y].Whole &&
           rows_[y].Patch == Other.rows_[y].Patch;
}

bool TMaskSnapshot::ReadsRowOf(const TMask& Mask, std::int32_t Y) const
{
    const auto y = static_cast<std::size_t>(Y);
    if (y >= rows_.size() || y >= Mask.Rows.size()) return false;
    const TMaskRow& live = Mask.Rows[y];
    if (live.empty()) return false;
    const TMaskRun* first = live.data();
    const TMaskRun* last = first + live.size();
    auto overlaps = [&](const TMaskRow& runs) {
        return !runs.empty() && runs.data() < last && first < runs.data() + runs.size();
    };
    return overlaps(*rows_[y].Whole) || (rows_[y].Patch && overlaps(rows_[y].Patch->Runs));
}
