#include "model/mask.h"

#include <algorithm>
#include <atomic>
#include <cassert>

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

std::uint64_t TMask::NewIdentity()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void TMask::StampRow(std::size_t y, TRowShape shape, std::int32_t X1, std::int32_t X2)
{
    if (rowStamps_.size() <= y) rowStamps_.resize(std::max(Rows.size(), y + 1), 0);
    if (changes_.size() <= y) changes_.resize(std::max(Rows.size(), y + 1));
    TRowChange& change = changes_[y];
    const std::uint64_t before = rowStamps_[y];
    // Seen as it is now by the last look: the record starts from here.
    if (lookStamp_ > before) change = TRowChange{before, 0, -1, false};
    if (shape != TRowShape::Maximal) {
        change.Anywhere = true;  // rebuilt whole: equal neighbours anywhere may have merged
    } else if (X1 <= X2) {
        const bool none = change.X1 > change.X2;
        change.X1 = none ? X1 : std::min(change.X1, X1);
        change.X2 = none ? X2 : std::max(change.X2, X2);
    }
    rowStamps_[y] = ++lastStamp_;
}

TMask::TRowShape TMask::ShapeOfRow(std::size_t y) const
{
    const TMaskRow& row = Rows[y];
    // Its ends are checked all the same (a row written anew by hand that kept its memory and
    // length is most often cut at an end), at no cost: the pass over the middle is what is saved.
    if (y < maximal_.size() && !row.empty() && maximal_[y] == TKnownRow{row.data(), row.size(), Width} &&
        row.front().StartX == 0 && row.front().EndX >= 0 && row.back().EndX == Width - 1) {
        assert(ShapeOf(row) == TRowShape::Maximal && "a row changed without NoteRowsChanged");
        return TRowShape::Maximal;
    }
    return ShapeOf(row);
}

void TMask::NoteMaximal(std::size_t y)
{
    if (maximal_.size() <= y) maximal_.resize(std::max(Rows.size(), y + 1));
    maximal_[y] = {Rows[y].data(), Rows[y].size(), Width};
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
    if (static_cast<std::size_t>(Y) >= Rows.size()) return;  // only a mask built by hand
    TMaskRow& row = Rows[static_cast<std::size_t>(Y)];
    const TRowShape shape = ShapeOfRow(static_cast<std::size_t>(Y));
    StampRow(static_cast<std::size_t>(Y), shape, X1, X2);
    switch (shape) {
    case TRowShape::Maximal: FillSpanLocal(row, X1, X2, Layer); break;
    case TRowShape::WellFormed: FillSpanSplice(row, X1, X2, Layer); break;
    case TRowShape::Damaged: FillSpanExpanded(row, X1, X2, Layer); break;
    }
    NoteMaximal(static_cast<std::size_t>(Y));
}

// Runs on every call and is most of the cost of painting a long row; a branch per test is
// faster here than accumulating flags because the branches are always predicted. Each run must
// start right after the previous one and end further right, so the runs cover 0..Width-1 without
// gaps or overlaps (and no sum can overflow, every end being below Width).
TMask::TRowShape TMask::ShapeOf(const TMaskRow& row) const
{
    if (row.empty() || row.front().StartX != 0 || row.front().EndX < 0 || row.back().EndX != Width - 1)
        return TRowShape::Damaged;
    bool maximal = true;
    const TMaskRun* const end = row.data() + row.size();
    for (const TMaskRun* run = row.data() + 1; run < end; ++run) {
        const TMaskRun& prev = run[-1];
        if (static_cast<std::uint32_t>(run->StartX) != static_cast<std::uint32_t>(prev.EndX) + 1u ||
            run->EndX <= prev.EndX)
            return TRowShape::Damaged;
        if (run->Layer == prev.Layer) maximal = false;
    }
    return maximal ? TRowShape::Maximal : TRowShape::WellFormed;
}

namespace {

// Appends a run, merging it into the last one when both have the same layer, so that the
// rebuilt row consists of maximal runs.
void AppendMerged(TMaskRow& row, std::uint8_t layer, std::int32_t startX, std::int32_t endX)
{
    if (!row.empty() && row.back().Layer == layer)
        row.back().EndX = endX;
    else
        row.push_back(TMaskRun{layer, startX, endX});
}

// Appends the runs that replace first..last: a run that the span touches and whose layer is not
// locked gives its part left of the span, the painted part and its part right of the span; any
// other run is copied whole. X1 <= X2.
void PaintRuns(const TMaskRun* first, const TMaskRun* last, std::int32_t X1, std::int32_t X2,
               std::uint8_t Layer, const std::array<bool, 256>& locked, TMaskRow& out)
{
    for (const TMaskRun* run = first; run <= last; ++run) {
        if (run->EndX < X1 || run->StartX > X2 || locked[run->Layer]) {
            AppendMerged(out, run->Layer, run->StartX, run->EndX);
            continue;
        }
        if (run->StartX < X1) AppendMerged(out, run->Layer, run->StartX, X1 - 1);
        AppendMerged(out, Layer, std::max(run->StartX, X1), std::min(run->EndX, X2));
        if (run->EndX > X2) AppendMerged(out, run->Layer, X2 + 1, run->EndX);
    }
}

}  // namespace

// A maximal row stays maximal outside the span, so only the runs the span touches are rebuilt,
// merged with their outer neighbours, and spliced back in place.
void TMask::FillSpanLocal(TMaskRow& row, std::int32_t X1, std::int32_t X2, std::uint8_t Layer)
{
    if (X1 > X2) return;  // paints nothing, and there is nothing to merge
    const auto first = std::partition_point(row.begin(), row.end(),
                                            [&](const TMaskRun& r) { return r.EndX < X1; });
    const auto end = std::partition_point(first, row.end(),
                                          [&](const TMaskRun& r) { return r.StartX <= X2; });
    scratch_.clear();
    scratch_.reserve(static_cast<std::size_t>(end - first) + 2);  // so that no append reallocates
    PaintRuns(&*first, &*(end - 1), X1, X2, Layer, LayerLocked, scratch_);

    auto from = first;
    auto to = end;
    if (from != row.begin() && (from - 1)->Layer == scratch_.front().Layer) {
        scratch_.front().StartX = (--from)->StartX;
    }
    if (to != row.end() && to->Layer == scratch_.back().Layer) {
        scratch_.back().EndX = (to++)->EndX;
    }
    // Overwrite what both ranges share, then drop or insert the difference; the row grows by at
    // most two runs, within its capacity once painting has warmed it up.
    const auto shared = std::min<std::ptrdiff_t>(to - from, static_cast<std::ptrdiff_t>(scratch_.size()));
    std::copy(scratch_.begin(), scratch_.begin() + shared, from);
    if (to - from > shared)
        row.erase(from + shared, to);
    else
        row.insert(from + shared, scratch_.begin() + shared, scratch_.end());
}

// The same result as the expansion, in one pass over the runs, for well-formed rows that hold
// equal neighbours: every run is copied or split as in PaintRuns, and merging while appending
// rebuilds the whole row into maximal runs, as the expansion does.
void TMask::FillSpanSplice(TMaskRow& row, std::int32_t X1, std::int32_t X2, std::uint8_t Layer)
{
    scratch_.clear();
    // A span splits at most two runs, so no append below can reallocate; in steady painting
    // both buffers are already large enough and nothing is allocated at all.
    scratch_.reserve(row.size() + 2);
    if (X1 > X2) {
        for (const TMaskRun& run : row) AppendMerged(scratch_, run.Layer, run.StartX, run.EndX);
    } else {
        PaintRuns(row.data(), row.data() + row.size() - 1, X1, X2, Layer, LayerLocked, scratch_);
    }
    row.swap(scratch_);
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

TMask::TColumnSpan TMask::FillSpans(std::int32_t Y, const std::vector<TColumnSpan>& Spans, std::uint8_t Layer)
{
    constexpr TColumnSpan None{0, -1};
    if (Spans.empty() || LayerLocked[Layer]) return None;
    if (Width <= 0 || Height <= 0) return None;
    Y = std::clamp(Y, 0, Height - 1);
    if (static_cast<std::size_t>(Y) >= Rows.size()) return None;  // only a mask built by hand
    TMaskRow& row = Rows[static_cast<std::size_t>(Y)];

    // A damaged row is made whole by the first span's expansion, which reads the columns no run
    // covers as unlocked; later spans see the whole row. From then on the order no longer matters.
    std::size_t first = 0;
    auto clamped = [&](const TColumnSpan& span) {
        return TColumnSpan{std::clamp(span.X1, 0, Width - 1), std::clamp(span.X2, 0, Width - 1)};
    };
    const TRowShape shape = ShapeOfRow(static_cast<std::size_t>(Y));
    if (shape == TRowShape::Damaged) {
        StampRow(static_cast<std::size_t>(Y), shape, 0, Width - 1);
        const TColumnSpan span = clamped(Spans.front());
        FillSpanExpanded(row, span.X1, span.X2, Layer);
        first = 1;
    }
    // Clamped as FillSpan clamps (a span still empty then paints nothing), in order, joined.
    spans_.clear();
    for (std::size_t i = first; i < Spans.size(); ++i) {
        const TColumnSpan span = clamped(Spans[i]);
        if (span.X1 <= span.X2) spans_.push_back(span);
    }
    const auto byStart = [](const TColumnSpan& a, const TColumnSpan& b) { return a.X1 < b.X1; };
    if (spans_.size() <= 8) {
        // By insertion: a few spans (the line tool's two) are the common case.
        for (std::size_t i = 1; i < spans_.size(); ++i)
            for (std::size_t j = i; j > 0 && byStart(spans_[j], spans_[j - 1]); --j) std::swap(spans_[j], spans_[j - 1]);
    } else {
        std::sort(spans_.begin(), spans_.end(), byStart);
    }
    std::size_t joined = 0;
    for (const TColumnSpan& span : spans_) {
        if (joined > 0 && span.X1 <= spans_[joined - 1].X2 + 1)
            spans_[joined - 1].X2 = std::max(spans_[joined - 1].X2, span.X2);
        else
            spans_[joined++] = span;
    }
    spans_.resize(joined);
    if (shape != TRowShape::Damaged) {
        // On maximal runs only the spans' columns change, and a run beside them may merge.
        StampRow(static_cast<std::size_t>(Y), shape, spans_.empty() ? 0 : spans_.front().X1,
                 spans_.empty() ? -1 : spans_.back().X2);
    }
    const bool damaged = shape == TRowShape::Damaged;
    const TColumnSpan changed = damaged ? TColumnSpan{0, Width - 1}
                                : spans_.empty() ? None
                                                 : TColumnSpan{spans_.front().X1, spans_.back().X2};
    // Nothing left to paint on maximal runs (an expanded row has them too); one span on them
    // rebuilds only the runs it touches. Anything else rebuilds the row into maximal runs.
    if (spans_.empty() && shape != TRowShape::WellFormed) {
        NoteMaximal(static_cast<std::size_t>(Y));
        return changed;
    }
    if (spans_.size() == 1 && shape == TRowShape::Maximal) {
        FillSpanLocal(row, spans_.front().X1, spans_.front().X2, Layer);
        NoteMaximal(static_cast<std::size_t>(Y));
        return changed;
    }
    scratch_.clear();
    scratch_.reserve(row.size() + 2 * spans_.size());
    const TColumnSpan* span = spans_.data();
    const TColumnSpan* const spansEnd = span + spans_.size();
    for (const TMaskRun& run : row) {
        if (LayerLocked[run.Layer]) {
            AppendMerged(scratch_, run.Layer, run.StartX, run.EndX);
            continue;
        }
        std::int32_t x = run.StartX;
        while (x <= run.EndX) {
            while (span != spansEnd && span->X2 < x) ++span;
            if (span == spansEnd || span->X1 > run.EndX) {
                AppendMerged(scratch_, run.Layer, x, run.EndX);
                break;
            }
            if (span->X1 > x) {
                AppendMerged(scratch_, run.Layer, x, span->X1 - 1);
                x = span->X1;
            }
            const std::int32_t end = std::min(span->X2, run.EndX);
            AppendMerged(scratch_, Layer, x, end);
            x = end + 1;
        }
    }
    row.swap(scratch_);
    NoteMaximal(static_cast<std::size_t>(Y));
    return changed;
}
