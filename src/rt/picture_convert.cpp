#include "rt/picture_convert.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/gui_init.hpp"
#include "rt/raster.hpp"

namespace rt {

namespace {

// A reader over the file's bytes that knows the picture's kind and size from its header.
struct HeaderRead {
    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;
    PictureSize size;
};

void readHeader(const Bytes& file, HeaderRead& h) {
    ensureGuiApplication();
    const Bytes content = readWholeFile(file);
    h.bytes = QByteArray(content.data(), static_cast<qsizetype>(content.size()));
    h.buffer.setBuffer(&h.bytes);
    h.buffer.open(QIODevice::ReadOnly);
    h.reader.setDevice(&h.buffer);
    h.reader.setDecideFormatFromContent(true);
    const QByteArray format = h.reader.format();
    if (format != "jpeg" && format != "bmp") raise(err::InvalidPicture);
    const QSize size = h.reader.size();
    if (!size.isValid() || size.isEmpty()) raise(err::InvalidPicture);
    h.size = {size.width(), size.height()};
}

// Whether a JPEG's entropy-coded data ends: an end-of-image marker after its last scan header. (A
// 0xFF inside the scan data is always followed by 0x00, so the marker cannot appear by chance.)
bool jpegComplete(const QByteArray& bytes) {
    const qsizetype lastScan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    return lastScan >= 0 && bytes.indexOf(QByteArray("\xFF\xD9", 2), lastScan + 2) >= 0;
}

// A 24-bit BMP file of the picture: the 54-byte header, then the rows from the bottom up, each
// blue, green, red per pixel and padded to four bytes. (Qt's own writer takes several times as
// long over a 12-megapixel picture.)
Bytes bmpFileOf(const QImage& picture) {
    const QImage image = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    const size_t pixels = row * static_cast<size_t>(h);
    Bytes out(54 + pixels, '\0');
    auto put16 = [&](size_t at, unsigned v) {
        out[at] = static_cast<char>(v & 0xFF);
        out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<std::uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<std::uint32_t>(pixels));
    put32(38, 2835);  // 72 dots an inch
    put32(42, 2835);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        char* dst = out.data() + 54 + row * static_cast<size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = src[x];
            *dst++ = static_cast<char>(qBlue(c));
            *dst++ = static_cast<char>(qGreen(c));
            *dst++ = static_cast<char>(qRed(c));
        }
    }
    return out;
}

}  // namespace

bool pictureTooLarge(PictureSize size) {
    return size.width > kMaxPictureSide || size.height > kMaxPictureSide ||
           static_cast<long long>(size.width) * size.height > kMaxPicturePixels;
}

namespace {

// The steps of one conversion, so that a caller can tell a picture that could not be read from an
// output that could not be written.
enum class Step { ClearOutput, ReadSource, WriteOutput };

// The one conversion: the old output removed, the source's header read and checked against the
// limits, the picture decoded and written as a BMP file. Raises the failing step's error, with
// `step` telling which step that was.
QImage convert(const Bytes& source, const Bytes& bmpFile, PictureSize& size, Step& step) {
    step = Step::ClearOutput;
    checkFileName(bmpFile);
    if (fileExists(bmpFile)) deleteFile(bmpFile);
    step = Step::ReadSource;
    HeaderRead h;
    readHeader(source, h);
    size = h.size;
    if (pictureTooLarge(h.size)) raise(err::OutOfMemory);
    if (h.reader.format() == "jpeg" && !jpegComplete(h.bytes)) raise(err::InvalidPicture);
    h.reader.setAllocationLimit(kPictureAllocationLimitMb);
    QImage image = h.reader.read();
    if (image.isNull()) raise(err::InvalidPicture);
    step = Step::WriteOutput;
    writeScratchFileAtomic(bmpFile, bmpFileOf(image));
    return image;
}

}  // namespace

PictureResult JPEG2BMP(const Bytes& source, const Bytes& bmpFile, Picture* decoded) {
    if (decoded) decoded->release();
    PictureSize size;
    Step step = Step::ClearOutput;
    try {
        const QImage image = convert(source, bmpFile, size, step);
        if (decoded)
            decoded->assign(std::make_shared<Picture::Data>(Picture::Data{image.convertToFormat(QImage::Format_RGB32), bmpFile}));
        return PictureResult::Done;
    } catch (const Error& e) {
        if (step != Step::ReadSource) return PictureResult::NotWritten;
        return e.number == err::OutOfMemory ? PictureResult::TooLarge : PictureResult::Unreadable;
    }
}

PictureSize pictureFileSize(const Bytes& file) {
    HeaderRead h;
    readHeader(file, h);
    return h.size;
}

PictureSize convertToBmp(const Bytes& source, const Bytes& bmpFile) {
    PictureSize size;
    Step step = Step::ClearOutput;
    convert(source, bmpFile, size, step);
    return size;
}

}  // namespace rt
