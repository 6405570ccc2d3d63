#include "rt/qt/cursor_file.hpp"

#include <fcntl.h>

#include <QByteArray>
#include <QImage>
#include <QPixmap>

#include "rt/error.hpp"
#include "rt/posix_file.hpp"

namespace rt::qt {

namespace {

quint16 le16(const QByteArray& b, int at) {
    return static_cast<quint16>(static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8));
}

void putLe16(QByteArray& b, int at, quint16 v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

}  // namespace

std::optional<QCursor> loadCursorFile(const std::string& nativePath) {
    // Through the run-time's own open: a named pipe or a device of that name is refused, never
    // waited on.
    QByteArray bytes;
    try {
        const Bytes head = posix::readAt(posix::openFile(nativePath, O_RDONLY), 0, 1 << 20);
        bytes = QByteArray(head.data(), static_cast<qsizetype>(head.size()));
    } catch (const Error&) {
        return std::nullopt;
    }
    // Header: reserved 0, type 2 (cursor), image count; then 16-byte entries whose words at 4 and
    // 6 are the hot spot. With type 1 and the entries' plane/bit fields put back, it reads as an
    // icon.
    constexpr int kHeader = 6, kEntry = 16;
    if (bytes.size() < kHeader + kEntry || le16(bytes, 0) != 0 || le16(bytes, 2) != 2) return std::nullopt;
    const int count = le16(bytes, 4);
    if (count < 1 || bytes.size() < kHeader + kEntry * count) return std::nullopt;
    const int hotX = le16(bytes, kHeader + 4);
    const int hotY = le16(bytes, kHeader + 6);
    putLe16(bytes, 2, 1);
    for (int i = 0; i < count; ++i) {
        putLe16(bytes, kHeader + kEntry * i + 4, 1);
        putLe16(bytes, kHeader + kEntry * i + 6, 0);
    }
    const QImage image = QImage::fromData(bytes, "ICO");
    if (image.isNull()) return std::nullopt;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

}  // namespace rt::qt
