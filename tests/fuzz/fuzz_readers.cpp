// The readers of outside files, each run as the program runs it, with what must hold after a
// refusal (the caller's lists and bitmap untouched) and after an acceptance.
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "editor/renderer.h"
#include "editor/zoom.h"
#include "fuzz_entries.h"
#include "fuzz_files.h"
#include "fuzz_mask_model.h"
#include "model/mask.h"
#include "platform/bmp_file.h"
#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/jpeg_file.h"
#include "platform/picture_size.h"

namespace fuzz {

namespace {

// Choices derived from the whole input, so that every input paints and draws its own way.
class TChoices {
public:
    explicit TChoices(TBytes Input)
    {
        for (std::uint8_t b : Input) state_ = (state_ ^ b) * 0x100000001B3ull;
    }
    std::uint32_t Next()
    {
        state_ ^= state_ >> 33;
        state_ *= 0xFF51AFD7ED558CCDull;
        state_ ^= state_ >> 33;
        return static_cast<std::uint32_t>(state_);
    }
    // -Spread .. Limit + Spread - 1: inside and on both sides of 0..Limit-1.
    std::int32_t Around(std::int32_t Limit, std::int32_t Spread)
    {
        return static_cast<std::int32_t>(Next() % static_cast<std::uint32_t>(Limit + 2 * Spread)) - Spread;
    }

private:
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

// Lists that a refused file must leave as they were.
TLayerList SentinelLayers()
{
    TLayerList layers(1);
    layers[0].Name = "před";
    return layers;
}

TSchemeList SentinelSchemes() { return {TScheme{"schéma", SentinelLayers()}}; }

// Every reader of the mask accepts rows as stored: the redraw in both of its orders, which must
// give the same bytes, over a photograph of the mask's size.
void DrawBothOrders(const TMask& Mask, const TLayerList& Layers, TChoices& Choices)
{
    if (Mask.Width <= 0 || Mask.Height <= 0 || std::int64_t{Mask.Width} * Mask.Height > 1 << 12) return;
    static constexpr float Zooms[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    const float zoom = Zooms[Choices.Next() % 5];
    TBitmap24 photo(Mask.Width, Mask.Height);
    for (int y = 0; y < Mask.Height; ++y)
        for (int x = 0; x < Mask.Width; ++x) photo.SetPixel(x, y, static_cast<TColor>(Choices.Next() & 0xFFFFFF));
    TRecolorTables tables;  // kept over the four redraws, as the window keeps them
    const TRenderSource source{photo, Mask, Layers, zoom, (Choices.Next() & 1) != 0, &tables};
    const int w = ZoomedSize(Mask.Width, zoom), h = ZoomedSize(Mask.Height, zoom);
    TBitmap24 fast(w, h), plain(w, h);
    const std::int32_t x1 = Choices.Around(Mask.Width, 3), x2 = Choices.Around(Mask.Width, 3);
    const std::int32_t y1 = Choices.Around(Mask.Height, 3), y2 = Choices.Around(Mask.Height, 3);
    RenderRegion(source, fast, 0, 0, 10000, 10000);
    RenderRegionPlainOrder(source, plain, 0, 0, 10000, 10000);
    Require(fast == plain, "the two orders of the whole redraw differ");
    const bool redraw = (Choices.Next() & 1) != 0;
    RenderRegion(source, fast, x1, y1, x2, y2, redraw);
    RenderRegionPlainOrder(source, plain, x1, y1, x2, y2, redraw);
    Require(fast == plain, "the two orders of a partial redraw differ");
}

// A text as the writer stores it: a field of 32 bytes holds at most 31 and its ending zero.
std::string Stored(const std::string& Text) { return Text.substr(0, 31); }

TLayer Stored(TLayer Layer)
{
    Layer.Name = Stored(Layer.Name);
    Layer.Reserved = Stored(Layer.Reserved);
    Layer.ParentName = Stored(Layer.ParentName);
    return Layer;
}

template <class T, class F>
std::vector<T> Each(std::vector<T> Items, F Change)
{
    for (T& item : Items) item = Change(item);
    return Items;
}

// What a file read gives is written back and read again unchanged: runs as stored, the lists
// with their records (Selected and Hidden are not stored and come back false, a text of 32
// bytes comes back as its first 31).
void WriteBack(const TMask& Mask, const TLayerList& Layers, const TSchemeList& Schemes)
{
    const std::string file = ScratchFolder() + "/zpět.mask";
    Mask.SaveMaskFile(file, Layers, Schemes);
    TLayerList layers;
    TSchemeList schemes;
    const auto read = TMask::CreateFromFile(file, layers, schemes);
    Require(read->Width == Mask.Width && read->Height == Mask.Height && read->Rows == Mask.Rows,
            "the mask written back reads differently");
    Require(read->LayerLocked == Mask.LayerLocked, "the lock table written back reads differently");
    const auto storedLayers = [](const TLayer& layer) { return Stored(layer); };
    Require(layers == Each(Layers, storedLayers), "the layers written back read differently");
    Require(schemes == Each(Schemes, [&](const TScheme& scheme) {
                return TScheme{Stored(scheme.Name), Each(scheme.SavedLayers, storedLayers)};
            }),
            "the schemes written back read differently");
}

// A few rows painted over, by FillSpan or FillSpans, against the plain expansion: whatever the
// stored runs were, a painted row comes out whole and maximal.
void PaintRows(TMask& Mask, TChoices& Choices)
{
    // Wider rows cost time and test nothing more: runs reach past the row at any width.
    if (Mask.Width <= 0 || Mask.Height <= 0 || Mask.Width > 2048) return;
    const std::int32_t last = Mask.Width - 1;
    for (int i = 0; i < 8 && i < Mask.Height; ++i) {
        const std::int32_t y = static_cast<std::int32_t>(Choices.Next() % static_cast<std::uint32_t>(Mask.Height));
        const auto layer = static_cast<std::uint8_t>(Choices.Next() % 4 == 0 ? Choices.Next() : Choices.Next() % 4);
        if (Choices.Next() % 3 == 0) Mask.SetLocked(static_cast<std::uint8_t>(Choices.Next() % 4), true);
        const TMaskRow before = Mask.Rows[static_cast<std::size_t>(y)];
        TOwnerRow expected = ExpandRow(before, Mask.Width, Mask.LayerLocked);
        bool untouched = Mask.LayerLocked[layer];  // a locked layer does not even rebuild the row
        if (Choices.Next() & 1) {
            const std::int32_t x1 = Choices.Around(Mask.Width, 4), x2 = Choices.Around(Mask.Width, 4);
            Mask.FillSpan(x1, x2, y, layer);
            PaintOwners(expected, Clamp(x1, last), Clamp(x2, last), layer, Mask.LayerLocked);
        } else {
            std::vector<TMask::TColumnSpan> spans(Choices.Next() % 4);
            for (auto& span : spans) span = {Choices.Around(Mask.Width, 4), Choices.Around(Mask.Width, 4)};
            Mask.FillSpans(y, spans, layer);
            for (const auto& span : spans) {
                PaintOwners(expected, Clamp(span.X1, last), Clamp(span.X2, last), layer, Mask.LayerLocked);
                // The row is whole after the first span: its columns' locks are their owners' now.
                for (std::size_t x = 0; x < expected.Owner.size(); ++x)
                    expected.OwnerLocked[x] = Mask.LayerLocked[expected.Owner[x]];
            }
            untouched = untouched || spans.empty();
        }
        const TMaskRow& row = Mask.Rows[static_cast<std::size_t>(y)];
        if (untouched) {
            Require(row == before, "a row changed without a span to paint");
            continue;
        }
        RequirePaintedRow(row, Mask.Width, expected.Owner);
        for (std::int32_t x : {std::int32_t{-1}, std::int32_t{0}, last, Mask.Width})
            Require(Mask.LayerAt(x, y) == (x < 0 || x > last ? 0 : expected.Owner[static_cast<std::size_t>(x)]),
                    "LayerAt disagrees with the painted row");
    }
}

// The bitmap a failed read must leave as it was.
TBitmap24 SentinelBitmap()
{
    TBitmap24 bitmap(1, 1);
    bitmap.SetPixel(0, 0, 0xABCDEF);
    return bitmap;
}

bool IsSentinel(const TBitmap24& Bitmap) { return Bitmap.Width() == 1 && Bitmap.Height() == 1 && Bitmap.Pixel(0, 0) == 0xABCDEF; }

// BMP pictures larger than this are read but not written back: that only costs time.
constexpr std::int64_t MaxDecodedPixels = 1 << 16;

// The import decodes whatever passes its guards, on a machine of this much memory: a file that
// passes them and still costs far more memory or time than its size is a finding (the fuzzer's
// limits on memory and on the time an input takes).
constexpr std::uint64_t ImportMemory = std::uint64_t{64} << 20;

class TMemoryCeiling {
public:
    explicit TMemoryCeiling(std::uint64_t Bytes) { SetMemoryCeiling(Bytes); }
    ~TMemoryCeiling() { SetMemoryCeiling(0); }
    TMemoryCeiling(const TMemoryCeiling&) = delete;
    TMemoryCeiling& operator=(const TMemoryCeiling&) = delete;
};

}  // namespace

void MaskFile(TBytes Input)
{
    TLayerList layers = SentinelLayers();
    TSchemeList schemes = SentinelSchemes();
    std::unique_ptr<TMask> mask;
    try {
        mask = TMask::CreateFromBytes(Input, "fuzz.mask", layers, schemes);
    } catch (const EInOutError&) {
    } catch (const EMaskFileRefused&) {
    }
    if (!mask) {
        Require(layers == SentinelLayers() && schemes == SentinelSchemes(), "a refused file changed the lists");
        return;
    }
    Require(mask->Rows.size() == static_cast<std::size_t>(mask->Height), "the mask has not Height rows");
    Require(layers.size() <= static_cast<std::size_t>(MaxLayers), "more than 255 layers were accepted");
    for (std::size_t i = 0; i < 256; ++i)
        Require(mask->LayerLocked[i] == (i < layers.size() && layers[i].Locked), "the lock table is not the layers' padlocks");

    TChoices choices(Input);
    DrawBothOrders(*mask, layers, choices);
    WriteBack(*mask, layers, schemes);
    PaintRows(*mask, choices);
    DrawBothOrders(*mask, layers, choices);
}

void BmpFile(TBytes Input)
{
    TBitmap24 bitmap = SentinelBitmap();
    try {
        LoadBmpFile(InputFile(Input), bitmap);
    } catch (const EInOutError&) {
        Require(IsSentinel(bitmap), "a refused BMP changed the bitmap");
        return;
    }
    Require(bitmap.Width() >= 1 && bitmap.Width() <= 65535 && bitmap.Height() >= 1 && bitmap.Height() <= 65535,
            "a BMP of a size no project can hold was accepted");
    if (std::int64_t{bitmap.Width()} * bitmap.Height() > MaxDecodedPixels) return;
    // What the program writes it reads back pixel for pixel.
    const std::string file = ScratchFolder() + "/zpět.bmp";
    SaveBmpFile(file, bitmap);
    TBitmap24 again;
    LoadBmpFile(file, again);
    Require(again == bitmap, "the BMP written back reads differently");
}

void JpegImport(TBytes Input)
{
    const TMemoryCeiling ceiling(ImportMemory);
    std::optional<TJpegReader> reader;
    try {
        reader.emplace(InputFile(Input));
    } catch (const EInOutError&) {
        return;
    }
    Require(reader->Width() >= 1 && reader->Width() <= 65535 && reader->Height() >= 1 && reader->Height() <= 65535,
            "a JPEG of a size no project can hold passed its header");
    TBitmap24 bitmap = SentinelBitmap();
    try {
        reader->ReadPicture(bitmap);
    } catch (const EInOutError&) {
        Require(IsSentinel(bitmap), "a refused JPEG changed the bitmap");
        return;
    }
    Require(bitmap.Width() == reader->Width() && bitmap.Height() == reader->Height(),
            "the decoded picture is not of the header's size");
}

void Cp1250(TBytes Input)
{
    const std::string_view bytes(reinterpret_cast<const char*>(Input.data()), Input.size());
    // Every byte has a character and every such character its byte.
    const std::string utf8 = cp1250::ToUtf8(bytes);
    Require(cp1250::FromUtf8(utf8) == bytes, "a code page text does not come back from UTF-8");
    // The same input read as UTF-8: refused, or its bytes give the very same text back.
    const std::optional<std::string> converted = cp1250::TryFromUtf8(bytes);
    std::optional<std::string> thrown;
    try {
        thrown = cp1250::FromUtf8(bytes);
    } catch (const ECodePageError&) {
    }
    Require(converted == thrown, "TryFromUtf8 and FromUtf8 disagree");
    if (converted) Require(cp1250::ToUtf8(*converted) == bytes, "a UTF-8 text does not come back from the code page");
    for (unsigned char c : bytes) {
        const auto back = cp1250::FromUnicode(cp1250::ToUnicode(c));
        Require(back && *back == c, "a byte's character gives another byte");
    }
}

}  // namespace fuzz
