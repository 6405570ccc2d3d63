#include "rt/picture_convert.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/gui_init.hpp"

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

}  // namespace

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
    if (h.size.width > kMaxPictureSide || h.size.height > kMaxPictureSide ||
        static_cast<long long>(h.size.width) * h.size.height > kMaxPicturePixels)
        raise(err::OutOfMemory);
    h.reader.setAllocationLimit(0);  // the limits above were checked: let Qt decode what they allow
    QImage image = h.reader.read();
    if (image.isNull()) raise(err::InvalidPicture);
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&out, "BMP")) raise(err::InvalidPicture);
    // The converted picture is a working copy, made again at the next use.
    writeFileAtomic(bmpFile, Bytes(bmp.constData(), static_cast<size_t>(bmp.size())), Durability::Scratch);
    return h.size;
}

}  // namespace rt
