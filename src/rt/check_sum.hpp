#pragma once
// A check sum of bytes (FNV-1a, 64 bits): tells bytes changed by accident or by another write from
// the bytes as they were, not bytes made to match on purpose.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "rt/bytes.hpp"

namespace rt {

inline std::uint64_t checkSum(std::string_view bytes) {
    std::uint64_t sum = 14695981039346656037ull;
    for (const char c : bytes) sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return sum;
}

// The sum in 16 hexadecimal digits.
inline Bytes checkSumText(std::string_view bytes) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checkSum(bytes)));
    return Bytes(text, 16);
}

}  // namespace rt
