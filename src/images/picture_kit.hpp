#pragma once
// The pictures of the examination: which files are pictures (by name), how a JPEG becomes the
// BMP that is drawn, and the boxes that say why a picture could not be taken. The report draws its
// pictures with the same kit.
#include "program/quorvex.hpp"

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
// DRAWN_IMAGE_FILE) and loads the result into `picture`. On any failure `picture` is empty: a
// failed conversion never shows an earlier picture.
ImageLoad loadImage(Quorvex& q, const rt::Bytes& path, const rt::Bytes& bmpFile, rt::Picture& picture);

// The box that says why the picture at `path` was not taken ("bad image"; a conversion that could
// not be written: the "ERROR" box naming `bmpFile`). Nothing for Loaded.
void showImageBox(Quorvex& q, rt::Form* owner, ImageLoad what, const rt::Bytes& path, const rt::Bytes& bmpFile);

// "bad filename": the chosen file's name cannot be held in the program's code page.
void showUnrepresentableFileBox(Quorvex& q, rt::Form* owner);

// The text without its trailing half-width and full-width blanks (a double-byte character is never
// split).
rt::Bytes trimRight(const rt::Bytes& text);

}  // namespace images
