#pragma once
// The pictures of the examination: which files are pictures (by name), how a JPEG becomes the
// BMP that is drawn, and the boxes that say why a picture could not be taken. The sheet's slots, the
// picture view and the report all take their pictures through loadImages, so a path the sheet
// leaves blank is blank on the report too (tests/report/picture_road_test.cpp holds it).
#include <vector>

#include "program/quorvex.hpp"
#include "rt/canvas.hpp"

namespace images {

// The type rule, by name alone: a JPEG when the path holds ".jpg", ".JPG", ".JPEG" or ".jpeg"
// anywhere (so "x.jpg.d\a.bmp" is a JPEG), else a BMP when it holds ".BMP" or ".bmp"; letter case
// as written (".Jpg" is neither).
enum class ImageType { Jpeg, Bmp, Unsupported };
ImageType imageType(const rt::Bytes& path);

// What came of preparing a picture for drawing.
enum class ImageLoad { Loaded, Unsupported, Unreadable, TooLarge, NotWritten };

// The BMP a JPEG of slot n is converted into, in the current folder ("test1.bmp" to "test4.bmp").
rt::Bytes slotBmpFile(int n);

// Sets DRAWN_IMAGE_FILE to the trimmed path, converts a JPEG into `bmpFile` (which then becomes
// DRAWN_IMAGE_FILE) and loads the result into `picture`, held no larger than `drawnAt` (the
// picture keeps its own size; a side of 0: no limit). A path of no picture type (an empty one too)
// is Unsupported and its file never read. On any failure `picture` is empty: a failed conversion
// never shows an earlier picture.
ImageLoad loadImage(Quorvex& q, const rt::Bytes& path, const rt::Bytes& bmpFile, rt::Picture& picture,
                    rt::PictureSize drawnAt = {});

// One picture of several: its path as stored, the BMP a JPEG is converted into, the size it is
// drawn at.
struct ImageRequest {
    rt::Bytes path;
    rt::Bytes bmpFile;
    rt::PictureSize drawnAt;
};

// loadImage for every request, the pictures made at the same time on the machine's cores. Outcome
// i and pictures[i] are what loadImage gives request i alone; the files and DRAWN_IMAGE_FILE end
// as after loading them one after the other.
std::vector<ImageLoad> loadImages(Quorvex& q, const std::vector<ImageRequest>& requests,
                                  std::vector<rt::Picture>& pictures);

// The box that says why the picture at `path` was not taken ("bad image"; a conversion that could
// not be written: the "ERROR" box naming `bmpFile`). Nothing for Loaded.
void showImageBox(Quorvex& q, rt::Form* owner, ImageLoad what, const rt::Bytes& path, const rt::Bytes& bmpFile);

// "bad filename": the chosen file's name cannot be held in the program's code page.
void showUnrepresentableFileBox(Quorvex& q, rt::Form* owner);

// The text without its trailing half-width and full-width blanks (a double-byte character is never
// split).
rt::Bytes trimRight(const rt::Bytes& text);

}  // namespace images
