#pragma once
// Picture files: a JPEG or BMP file's size read from its header before it is decoded, and its
// conversion to a BMP file (the only kind the picture objects of the original run-time read back).
#include "rt/bytes.hpp"
#include "rt/canvas.hpp"

namespace rt {

// The largest picture converted or loaded: a side of at most kMaxPictureSide pixels and at most
// kMaxPicturePixels in all (50 megapixels: about 200 MB decoded). Larger ones are refused before
// they are decoded. (The BMP decoder reads no BMP taller than 16384 rows: such a file is not
// taken for a picture.)
inline constexpr int kMaxPictureSide = 32767;
inline constexpr long long kMaxPicturePixels = 50'000'000;
// The decoder's own allocation limit (MB), raised to what the limits above allow: a picture of 50
// megapixels at 4 bytes a pixel, with room for the decoder's working rows.
inline constexpr int kPictureAllocationLimitMb = 256;

struct PictureSize {
    int width = 0, height = 0;
};

bool pictureTooLarge(PictureSize size);

// JPEG2BMP: the JPEG (or BMP) file `source` as a 24-bit BMP file `bmpFile`. The old `bmpFile` is
// removed first and the new one written under a temporary name renamed over it, so a failed
// conversion leaves no picture behind (never an earlier one). A picture over the limits is refused
// from its header before it is decoded; a truncated JPEG (no end-of-image marker after its last
// scan) counts as unreadable. When `decoded` is given it holds the converted picture afterwards
// (named `bmpFile`), so the load right after the conversion need not read the file again.
PictureResult JPEG2BMP(const Bytes& source, const Bytes& bmpFile, Picture* decoded = nullptr);

// The size of a JPEG or BMP file from its header, without decoding it. Missing file -> 63; a
// folder -> 75; not a JPEG or BMP picture -> 481.
PictureSize pictureFileSize(const Bytes& file);

// The same conversion as JPEG2BMP, for callers that take its failure as an error: as
// pictureFileSize, and: larger than the limits above -> 7 (before decoding); a truncated JPEG ->
// 481; the destination cannot be cleared or written -> its file error.
PictureSize convertToBmp(const Bytes& source, const Bytes& bmpFile);

}  // namespace rt
