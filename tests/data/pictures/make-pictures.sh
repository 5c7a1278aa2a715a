#!/usr/bin/env bash
# Makes the test pictures of this folder and the bad ones of ../bad/ with tools of Debian
# packages (libjpeg-turbo-progs: cjpeg, djpeg; imagemagick: convert), so that the readers are
# tested on files that our own code did not write. The files are committed; run this only to
# make them again. The reference BMPs are djpeg's decodes with the floating-point transform,
# which is how the program decodes.
set -euo pipefail
cd "$(dirname "$0")"
photo=../../../../shared/data/photos/exterior-brick-house-1024x683.jpg
[ -f "$photo" ] || photo=/work/shared/data/photos/exterior-brick-house-1024x683.jpg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

ref() { djpeg -dct float -bmp -outfile "${1%.jpg}.ref.bmp" "$1"; }

# Six colours in three columns and two rows, kept as closely as JPEG can.
printf 'P6\n3 2\n255\n\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\x00\x00\xff\xff\x20\x40\x80' > "$tmp/six.ppm"
cjpeg -quality 100 -sample 1x1 -baseline -outfile rgb-3x2.jpg "$tmp/six.ppm"
ref rgb-3x2.jpg

# A piece of the photograph with odd sides, so that the chroma blocks do not fit.
djpeg -scale 1/8 -pnm "$photo" > "$tmp/small.ppm"
convert "$tmp/small.ppm" -crop 41x29+60+30 +repage piece-41x29.ppm
cp piece-41x29.ppm "$tmp/piece.ppm"
cjpeg -quality 85 -outfile baseline-41x29.jpg "$tmp/piece.ppm"
cjpeg -quality 85 -progressive -outfile progressive-41x29.jpg "$tmp/piece.ppm"
cjpeg -quality 85 -arithmetic -outfile arithmetic-41x29.jpg "$tmp/piece.ppm"
cjpeg -quality 85 -rgb -outfile rgbspace-41x29.jpg "$tmp/piece.ppm"
cjpeg -quality 85 -grayscale -outfile grey-41x29.jpg "$tmp/piece.ppm"
for f in baseline progressive arithmetic rgbspace grey; do ref "$f-41x29.jpg"; done
# A larger one for tests whose picture file must outgrow its mask file.
cjpeg -quality 85 -outfile photo-128x86.jpg "$tmp/small.ppm"
# A progressive one whose decoder must hold all its coefficients, as much again as its pixels.
convert -size 512x512 gradient:'#204060-#E0C0A0' "$tmp/gradient.ppm"
cjpeg -quality 85 -progressive -outfile progressive-512x512.jpg "$tmp/gradient.ppm"

# Four flat quadrants in CMYK, as a print workflow would hand a photograph over.
convert -size 8x4 xc:'#C03020' -size 8x4 xc:'#2060A0' -append \
        \( -size 8x8 xc:'#F0E0B0' \) +append "$tmp/quads.ppm"
convert "$tmp/quads.ppm" -colorspace CMYK -quality 100 -sampling-factor 1x1 cmyk-16x8.jpg

# BMP files of other depths, each with the 24-bit file of the same pixels beside it.
convert "$tmp/piece.ppm" -type TrueColor BMP3:bmp-24.bmp
convert "$tmp/piece.ppm" -colors 200 -type Palette -compress None BMP3:bmp-8-palette.bmp
convert bmp-8-palette.bmp -type TrueColor BMP3:bmp-8-palette.ref.bmp
convert "$tmp/piece.ppm" -monochrome -type Bilevel BMP3:bmp-1.bmp
convert bmp-1.bmp -type TrueColor BMP3:bmp-1.ref.bmp
convert "$tmp/piece.ppm" -alpha set -define bmp:format=bmp4 BMP:bmp-32-bitfields.bmp
convert "$tmp/piece.ppm" -define bmp:subtype=RGB565 BMP:bmp-16-rgb565.bmp
# Top-down: the same rows in the other order and a negative height.
python3 - <<'PY'
import struct
b = bytearray(open('bmp-24.bmp', 'rb').read())
off = struct.unpack_from('<I', b, 10)[0]
w, h = struct.unpack_from('<ii', b, 18)
row = (w * 3 + 3) // 4 * 4
rows = [b[off + i * row: off + (i + 1) * row] for i in range(h)]
struct.pack_into('<i', b, 22, -h)
b[off:] = b''.join(reversed(rows))
open('bmp-24-top-down.bmp', 'wb').write(b)
PY

# Files that must be refused cleanly.
bad=../bad
convert -size 8x8 xc:black "$tmp/black-8x8.ppm"
cjpeg -arithmetic -outfile "$tmp/black-8x8.jpg" "$tmp/black-8x8.ppm"
head -c 400 baseline-41x29.jpg > $bad/jpeg-truncated.jpg
head -c 700 progressive-41x29.jpg > $bad/jpeg-progressive-truncated.jpg
printf 'Toto není obrázek.\n' > $bad/jpeg-text-file.jpg
: > $bad/jpeg-empty.jpg
python3 - "$tmp" <<'PY'
import struct, sys
tmp = sys.argv[1]
b = bytearray(open('baseline-41x29.jpg', 'rb').read())
# A marker in the middle of the entropy-coded data: the scan is broken off there.
sos = b.index(b'\xff\xda')
mid = (sos + len(b)) // 2
b[mid:mid + 2] = b'\xff\xd3'
open('../bad/jpeg-marker-inside-scan.jpg', 'wb').write(b)
# A frame header that claims 65500 x 65500 pixels over the scan of a tiny picture.
b = bytearray(open('rgb-3x2.jpg', 'rb').read())
sof = b.index(b'\xff\xc0')
struct.pack_into('>HH', b, sof + 5, 65500, 65500)
open('../bad/jpeg-claims-65500x65500.jpg', 'wb').write(b)
# The same claims over the arithmetic-coded scan of a black 8 x 8 picture (209 bytes in all),
# whose decoder supplies zeros where the data end: 768 MB and 12 GB of pixels.
b = bytearray(open(tmp + '/black-8x8.jpg', 'rb').read())
sof = b.index(b'\xff\xc9')
for side in (16000, 65500):
    struct.pack_into('>HH', b, sof + 5, side, side)
    open('../bad/jpeg-arithmetic-claims-%dx%d.jpg' % (side, side), 'wb').write(b)

b = open('bmp-24.bmp', 'rb').read()
open('../bad/bmp-rows-cut.bmp', 'wb').write(b[:len(b) - 200])
open('../bad/bmp-header-cut.bmp', 'wb').write(b[:30])
w = bytearray(b); struct.pack_into('<i', w, 18, 70000)
open('../bad/bmp-wider-than-65535.bmp', 'wb').write(w)
w = bytearray(b); struct.pack_into('<i', w, 18, 0)
open('../bad/bmp-zero-width.bmp', 'wb').write(w)
w = bytearray(b); struct.pack_into('<I', w, 10, len(b) + 10)
open('../bad/bmp-pixels-past-the-end.bmp', 'wb').write(w)
w = bytearray(b); struct.pack_into('<H', w, 28, 12)
open('../bad/bmp-12-bits-per-pixel.bmp', 'wb').write(w)
w = bytearray(b); w[0:2] = b'XX'
open('../bad/bmp-no-signature.bmp', 'wb').write(w)
p = open('bmp-8-palette.bmp', 'rb').read()
open('../bad/bmp-palette-cut.bmp', 'wb').write(p[:14 + 40 + 100])
PY
convert "$tmp/piece.ppm" -colors 16 -type Palette -compress RLE BMP3:$bad/bmp-rle8-compressed.bmp
