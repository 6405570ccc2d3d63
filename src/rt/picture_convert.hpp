#pragma once
// Picture files: a JPEG or BMP file's size read from its header, its conversion to a BMP file (the
// only kind the picture objects of the original run-time read back) and its loading. Several
// pictures are made at the same time on the machine's cores.
#include <vector>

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
// No picture within those limits needs a larger file (50 megapixels as a 32-bit BMP is 200 MB): a
// larger file is refused as too large before a byte of it is read.
inline constexpr long long kMaxPictureFileBytes = 512LL * 1024 * 1024;

bool pictureTooLarge(PictureSize size);

// One picture to make ready for drawing. `source` is the picture file. `bmpFile` is the BMP file
// it is converted into first, as JPEG2BMP does (always the whole picture), or "" to load the file
// as it is, as Picture::load does. `drawnAt` is the largest size the picture is drawn at: a larger
// picture is held reduced to it (a side of 0: the picture's own).
struct PictureJob {
    Bytes source;
    Bytes bmpFile;
    PictureSize drawnAt;
};

// Makes every job's picture at the same time on the machine's cores and returns when all are
// done; result i and pictures[i] (empty unless Done) are job i's. Each job comes out as it would
// alone and fails alone: whatever goes wrong with one picture (its file, its decoding, the memory
// it needs) is its own result. Files change as if the jobs ran one after the other: a job's old
// BMP file is removed before its source is read, and jobs converting into one file leave the last
// one's picture in it (none when that one failed). A job whose file a later job replaces writes
// none: its picture is decoded straight at the size it is drawn at, as a load's is.
std::vector<PictureResult> preparePictures(const std::vector<PictureJob>& jobs, std::vector<Picture>& pictures);

// JPEG2BMP: the JPEG (or BMP) file `source` as a 24-bit BMP file `bmpFile`. The old `bmpFile` is
// removed first and the new one written under a temporary name renamed over it, so a failed
// conversion leaves no picture behind (never an earlier one). A picture over the limits is refused
// from its header before it is decoded; a truncated JPEG (no end-of-image marker after its last
// scan) counts as unreadable. When `decoded` is given it holds the converted picture afterwards
// (named `bmpFile`, reduced to `drawnAt`), so the load right after the conversion need not read
// the file again.
PictureResult JPEG2BMP(const Bytes& source, const Bytes& bmpFile, Picture* decoded = nullptr, PictureSize drawnAt = {});

// The size of a JPEG or BMP file from its header, without reading the rest of the file. Missing
// file -> 63; a folder -> 75; not a JPEG or BMP picture -> 481.
PictureSize pictureFileSize(const Bytes& file);

// The same conversion as JPEG2BMP, for callers that take its failure as an error: as
// pictureFileSize, and: larger than the limits above (the file, or the picture by its header) -> 7
// before decoding; a truncated JPEG -> 481; the destination cannot be cleared or written -> its
// file error.
PictureSize convertToBmp(const Bytes& source, const Bytes& bmpFile);

}  // namespace rt
