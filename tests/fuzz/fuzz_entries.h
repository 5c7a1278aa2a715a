#pragma once
// The entry points that the fuzz targets and the corpus replay share: each takes one input,
// runs it through the program's own reader or editing code and checks what must hold
// afterwards. A refusal the reader is meant to give (a damaged file) is a normal return; a
// broken promise throws EFuzzFinding, which ends a fuzzing run as a crash and fails a replay.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace fuzz {

class EFuzzFinding : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

using TBytes = std::span<const std::uint8_t>;

// The mask file reader from the file's bytes; a mask it accepts is then painted over, copied,
// drawn by both orders of the redraw (which must agree) and written back.
void MaskFile(TBytes Input);
// The project picture's reader, on a file holding the input.
void BmpFile(TBytes Input);
// The import's decoding of a JPEG photograph, on a file holding the input.
void JpegImport(TBytes Input);
// Code page 1250 both ways: every byte string must come back from UTF-8 unchanged, and every
// UTF-8 text is either refused or comes back the same.
void Cp1250(TBytes Input);
// A sequence of FillSpan, FillSpans, SetLocked, layer removal, clearing, undo and redo read
// from the input, with the mask checked after every step against a plain owner-per-pixel
// model of it and its rows checked whole.
void MaskEdits(TBytes Input);

struct TTarget {
    const char* Name;  // also the corpus folder's name
    void (*Run)(TBytes);
};

inline constexpr TTarget Targets[] = {
    {"mask_file", &MaskFile}, {"bmp_file", &BmpFile},     {"jpeg_import", &JpegImport},
    {"cp1250", &Cp1250},      {"mask_edits", &MaskEdits},
};

}  // namespace fuzz
