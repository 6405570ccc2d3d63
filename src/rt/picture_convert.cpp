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

}  // namespace

bool pictureTooLarge(PictureSize size) {
    return size.width > kMaxPictureSide || size.height > kMaxPictureSide ||
           static_cast<long long>(size.width) * size.height > kMaxPicturePixels;
}

PictureResult JPEG2BMP(const Bytes& source, const Bytes& bmpFile, Picture* decoded) {
    if (decoded) decoded->release();
    try {
        checkFileName(bmpFile);
        if (fileExists(bmpFile)) deleteFile(bmpFile);
    } catch (const Error&) {
        return PictureResult::NotWritten;
    }
    HeaderRead h;
    try {
        readHeader(source, h);
    } catch (const Error&) {
        return PictureResult::Unreadable;
    }
    if (pictureTooLarge(h.size)) return PictureResult::TooLarge;
    if (h.reader.format() == "jpeg" && !jpegComplete(h.bytes)) return PictureResult::Unreadable;
    h.reader.setAllocationLimit(kPictureAllocationLimitMb);
    const QImage image = h.reader.read();
    if (image.isNull()) return PictureResult::Unreadable;
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&out, "BMP")) return PictureResult::NotWritten;
    try {
        writeFileAtomic(bmpFile, Bytes(bmp.constData(), static_cast<size_t>(bmp.size())));
    } catch (const Error&) {
        return PictureResult::NotWritten;
    }
    if (decoded)
        decoded->assign(std::make_shared<Picture::Data>(Picture::Data{image.convertToFormat(QImage::Format_RGB32), bmpFile}));
    return PictureResult::Done;
}

PictureSize pictureFileSize(const Bytes& file) {
    HeaderRead h;
    readHeader(file, h);
    return h.size;
}

PictureSize convertToBmp(const Bytes& source, const Bytes& bmpFile) {
    checkFileName(bmpFile);
    if (fileExists(bmpFile)) deleteFile(bmpFile);
    HeaderRead h;
    readHeader(source, h);
    if (pictureTooLarge(h.size)) raise(err::OutOfMemory);
    h.reader.setAllocationLimit(kPictureAllocationLimitMb);
    QImage image = h.reader.read();
    if (image.isNull()) raise(err::InvalidPicture);
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&out, "BMP")) raise(err::InvalidPicture);
    writeFileAtomic(bmpFile, Bytes(bmp.constData(), static_cast<size_t>(bmp.size())));
    return h.size;
}

}  // namespace rt
