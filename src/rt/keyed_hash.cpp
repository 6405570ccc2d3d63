/*
 * Computes SHA-256 and HMAC-SHA256 through Qt Core and writes bytes as hex digits. Each input is
 * shown to Qt as a QByteArray over the caller's bytes, hashed, and the digest copied back into
 * Bytes.
 */
#include "rt/keyed_hash.hpp"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace rt {
namespace {

// The bytes as Qt's array over them, without a copy: it lives no longer than the bytes.
QByteArray viewOf(std::string_view bytes) {
    // fromRawData does not copy, so the view is valid only as long as the caller's bytes are,
    // which here is the length of one hash call.
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

Bytes bytesOf(const QByteArray& digest) { return {digest.constData(), static_cast<size_t>(digest.size())}; }

}  // namespace

Bytes sha256(std::string_view data) {
    return bytesOf(QCryptographicHash::hash(viewOf(data), QCryptographicHash::Sha256));
}

Bytes hmacSha256(std::string_view key, std::string_view message) {
    // Qt takes the message first and the key second, the reverse of this function's own order.
    return bytesOf(QMessageAuthenticationCode::hash(viewOf(message), viewOf(key), QCryptographicHash::Sha256));
}

Bytes hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    Bytes out;
    out.reserve(2 * bytes.size());
    for (const char c : bytes) {
        // High nibble first, so byte 0xA5 gives "a5".
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 0xf];
    }
    return out;
}

}  // namespace rt
