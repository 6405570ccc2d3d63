#pragma once
// Picture files: a JPEG or BMP file's size read from its header before it is decoded, and its
// conversion to a BMP file (the only kind the picture objects of the original run-time read back).
#include "rt/bytes.hpp"

namespace rt {

// The largest picture converted: a side of at most kMaxPictureSide pixels and at most
// kMaxPicturePixels in all (100 megapixels: about 400 MB decoded). Larger ones are refused before
// they are decoded. (The BMP decoder reads no BMP taller than 16384 rows: such a file is not
// taken for a picture.)
inline constexpr int kMaxPictureSide = 30000;
inline constexpr long long kMaxPicturePixels = 100'000'000;

struct PictureSize {
    int width = 0, height = 0;
};

// The size of a JPEG or BMP file from its header, without decoding it. Missing file -> 63; a
// folder -> 75; not a JPEG or BMP picture -> 481.
PictureSize pictureFileSize(const Bytes& file);

// Decodes a JPEG or BMP file and writes it as a 24-bit BMP file, replacing the destination. The old
// destination is removed first and the new one written through a temporary file, so a failed
// conversion leaves no output at all. Errors as pictureFileSize, and: larger than the limits
// above -> 7 (before decoding); the destination cannot be written -> its file error.
PictureSize convertToBmp(const Bytes& source, const Bytes& bmpFile);

}  // namespace rt
