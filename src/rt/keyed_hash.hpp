#pragma once
// SHA-256 and its keyed form HMAC-SHA256, for ids that must not give away the value they are made
// from: a hash of a secret cannot be turned back into it, and without the key it cannot be made.
// Qt Core's (QCryptographicHash, QMessageAuthenticationCode), in the run-time's bytes.
#include <string_view>

#include "rt/bytes.hpp"

namespace rt {

// The 32-byte SHA-256 digest of `data`.
Bytes sha256(std::string_view data);
// The 32-byte HMAC-SHA256 of `message` keyed with `key` (any length).
Bytes hmacSha256(std::string_view key, std::string_view message);
// `bytes` as lower-case hexadecimal digits, two a byte.
Bytes hexOf(std::string_view bytes);

}  // namespace rt
