#pragma once
// The project's layer records and colour schemes. All four types are plain values: copying a
// list copies every record, so a scheme's saved layers never share anything with the live list.
// Texts are the code page 1250 bytes that the mask file holds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/plain/color.h"

struct TLayer {
    std::string Name;
    std::string Reserved;  // no operation sets it; kept because the file stores it
    TColor RealColor = 0xFFFFFF;
    TColor MaskColor = 0xFFFFFF;
    TColor PaintColor = -1;
    bool Locked = false;
    bool Selected = true;  // memory only
    bool Hidden = true;    // memory only
    std::int32_t OdstinId = -1;
    std::int32_t VejirId = -1;
    std::int32_t Quantity = 0;
    std::int32_t FirmaId = -1;
    std::string ParentName;
    bool Subordinate = false;

    bool operator==(const TLayer&) const = default;
};

using TLayerList = std::vector<TLayer>;

struct TScheme {
    std::string Name;
    TLayerList SavedLayers;

    bool operator==(const TScheme&) const = default;
};

using TSchemeList = std::vector<TScheme>;

// A mask run names its layer in one byte, and the lock and effective-layer tables have 256
// entries; the file reader refuses more layers than this.
inline constexpr int MaxLayers = 255;

// "Originál" in code page 1250.
inline const std::string OriginalLayerName = "Origin\xE1l";

void InitDefaultLayer(TLayer& Layer);

// The mask colour proposed for a new layer; n is the index the new layer will get.
TColor DefaultMaskColor(int n);

// The layer whose record draws each run: entry i is i, or for a sub-layer the index of the last
// layer whose Name equals its ParentName (i itself when no layer has that name).
std::array<std::uint8_t, 256> EffectiveLayerTable(const TLayerList& Layers);
