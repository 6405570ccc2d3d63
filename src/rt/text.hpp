#pragma once
// Text helpers over cp932 (Shift-JIS) byte strings. Lengths, positions and limits count bytes;
// a double-byte character counts 2. Only the conversions know about Unicode.
#include <cstddef>
#include <string>
#include <string_view>

#include "rt/bytes.hpp"

namespace rt {

// A UTF-8 source literal as cp932 bytes (characters cp932 lacks become '?').
Bytes sj(std::u8string_view utf8);
// The same for UTF-8 text held in an ordinary string (file names from the system, typed input).
Bytes fromUtf8(std::string_view utf8);
// cp932 bytes for display or the file system; bytes that are no cp932 character become U+FFFD.
std::string toUtf8(const Bytes& text);

// First byte of a double-byte character: 0x81-0x9F, 0xE0-0xFC (0xA1-0xDF are one-byte kana).
constexpr bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Drops leading and trailing half-width (0x20) and full-width (0x81 0x40) blanks.
Bytes trim(const Bytes& text);
// The same, as the part of `text` it keeps (for reading fields in place).
std::string_view trimView(std::string_view text);

// Byte runs, as the program's string functions give them (they may split a double-byte character).
Bytes left(const Bytes& text, long n);
Bytes right(const Bytes& text, long n);
Bytes mid(const Bytes& text, long start1, long len);
// 1-based byte position of the first match at or after start1, 0 when absent. Case-sensitive.
long instr(long start1, const Bytes& text, const Bytes& pattern);
// Names of forms, controls and procedures match without regard to the case of ASCII letters.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// a-z to A-Z; the second byte of a double-byte character is left alone.
Bytes upperAscii(const Bytes& text);

// At most maxBytes bytes, never ending inside a double-byte character: a first byte whose
// second byte would fall beyond the limit is dropped.
Bytes cutAtCharBoundary(const Bytes& text, size_t maxBytes);
// Caption of a button or label: the trimmed text, or, when it is longer than `limit` bytes, its
// first `keep` bytes (cut at a character boundary) followed by "･･･" (three 0xA5 bytes).
Bytes shortenCaption(const Bytes& text, size_t limit, size_t keep);
inline Bytes shortenCaption(const Bytes& text, size_t limit) { return shortenCaption(text, limit, limit); }

// "YYYY/MM/DD": year at characters 1-4, month at 6-7, day at 9-10.
Bytes dateText(int year, int month, int day);

}  // namespace rt
