#pragma once
// Picture files: a JPEG or BMP file converted into a 24-bit BMP file that the program keeps, and
// loaded for drawing. Several pictures are made at the same time on the machine's cores.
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
// it is converted into first (a 24-bit BMP file of the whole picture), or "" to load the file as
// it is, as Picture::load does. `drawnAt` is the largest size the picture is drawn at: a larger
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
// A conversion writes its BMP file under a temporary name renamed over it, so a failed one leaves
// no picture behind (never an earlier one). A picture over the limits is refused from its header
// before it is decoded (TooLarge); a conversion takes JPEG and BMP files only, and a truncated
// JPEG (no end-of-image marker after its last scan) counts as unreadable.
std::vector<PictureResult> preparePictures(const std::vector<PictureJob>& jobs, std::vector<Picture>& pictures);

}  // namespace rt
