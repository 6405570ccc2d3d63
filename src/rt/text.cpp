#include "rt/text.hpp"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "rt/error.hpp"

namespace rt {
namespace {

// One iconv descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Bytes taken by one UTF-8 character starting with b (a stray byte counts alone).
size_t utf8Length(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF7) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

// Converts `in`; a character the converter refuses is skipped (badLength bytes) and stands as
// `replacement` in the result. Never fails.
template <class BadLength>
std::string convert(const Converter& conv, std::string_view in, std::string_view replacement, BadLength badLength) {
    std::string out;
    if (!conv.ok()) {  // no converter on this system: keep ASCII, replace the rest
        for (size_t i = 0; i < in.size();) {
            const auto b = static_cast<unsigned char>(in[i]);
            if (b < 0x80) {
                out += in[i++];
            } else {
                out += replacement;
                i += std::min(badLength(in.substr(i)), in.size() - i);
            }
        }
        return out;
    }
    iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);  // fresh shift state
    out.resize(in.size() * 2 + 8);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    size_t used = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t r = iconv(conv.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        used = static_cast<size_t>(outPtr - out.data());
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL (a character cut short at the end): skip it.
        const size_t skip = std::min(badLength(std::string_view(inPtr, inLeft)), inLeft);
        inPtr += skip;
        inLeft -= skip;
        out.replace(used, replacement.size(), replacement);
        used += replacement.size();
        if (out.size() < used + 8) out.resize(out.size() * 2 + 8);
    }
    out.resize(used);
    return out;
}

constexpr unsigned char kBlank = 0x20;

// Length of the blank at text[i]: 1 for 0x20, 2 for the full-width blank, 0 for anything else.
size_t blankAt(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == kBlank) return 1;
    if (b == 0x81 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x40) return 2;
    return 0;
}

// In the word read at `at` (its last byte its top byte, on a little-endian processor), the position
// of its last byte that is no half-width blank, npos for none: with the blanks taken away, the
// blanks at its end are its leading zero bytes.
template <class Word>
size_t lastNonBlankInWord(const char* at) {
    constexpr Word kBlanks = static_cast<Word>(~Word{0}) / 0xFF * kBlank;
    Word word = 0;
    std::memcpy(&word, at, sizeof word);
    const Word marks = word ^ kBlanks;
    return marks == 0 ? std::string_view::npos : sizeof(Word) - 1 - static_cast<size_t>(std::countl_zero(marks) / 8);
}

// The position of the last byte that is no half-width blank, npos for none. Fields are padded with
// blanks, so it reads eight bytes at a time from the end as one word. Fewer than eight bytes left
// at the start are read as the first eight bytes again, those after them known blank. A text of
// four to seven bytes is read the same way four bytes at a time: its last four, then its first four.
size_t lastNonBlankByte(std::string_view text) {
    constexpr size_t npos = std::string_view::npos;
    const char* at = text.data();
    size_t n = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 4 && n < 8) {
            if (const size_t k = lastNonBlankInWord<std::uint32_t>(at + n - 4); k != npos) return n - 4 + k;
            return lastNonBlankInWord<std::uint32_t>(at);
        }
        if (n >= 8) {
            for (; n >= 8; n -= 8)
                if (const size_t k = lastNonBlankInWord<std::uint64_t>(at + n - 8); k != npos) return n - 8 + k;
            return n == 0 ? npos : lastNonBlankInWord<std::uint64_t>(at);
        }
    }
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) == kBlank) --n;
    return n == 0 ? npos : n - 1;
}

// Length of the character at text[i] (a first byte with nothing after it counts alone).
size_t charAt(std::string_view text, size_t i) {
    return isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string toUtf8(const Bytes& text) {
    if (isAscii(text)) return text;
    thread_local Converter decoder("UTF-8", "CP932");
    return convert(decoder, text, "\xEF\xBF\xBD", [](std::string_view) { return size_t{1}; });
}

Bytes fromUtf8(std::string_view utf8) {
    if (isAscii(utf8)) return Bytes(utf8);
    thread_local Converter encoder("CP932", "UTF-8");
    return convert(encoder, utf8, "?", [](std::string_view rest) {
        return rest.empty() ? size_t{1} : utf8Length(static_cast<unsigned char>(rest[0]));
    });
}

Bytes sj(std::u8string_view utf8) {
    return fromUtf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

Bytes trim(const Bytes& text) { return Bytes(trimView(text)); }

std::string_view trimView(std::string_view text) {
    const size_t last = lastNonBlankByte(text);
    if (last == std::string_view::npos) return text.substr(text.size());
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t n = blankAt(text, begin);
        if (n == 0) break;
        begin += n;
    }
    if (last < begin) return text.substr(begin, 0);
    // The last byte that is no half-width blank ends the text, unless it may belong to a
    // double-byte character: the second byte of a full-width blank, or a first byte whose second
    // byte is the blank after it.
    const auto b = static_cast<unsigned char>(text[last]);
    if (!isLeadByte(b) && b != 0x40) return text.substr(begin, last + 1 - begin);
    // Walk forward so that a second byte 0x81 or 0x20 is never taken for the start of a blank.
    size_t end = begin;
    for (size_t i = begin; i < text.size();) {
        const size_t blank = blankAt(text, i);
        if (blank != 0) {
            i += blank;
        } else {
            i += charAt(text, i);
            end = i;
        }
    }
    return text.substr(begin, end - begin);
}

Bytes left(const Bytes& text, long n) {
    if (n < 0) raise(err::InvalidCall);
    return text.substr(0, static_cast<size_t>(n));
}

Bytes right(const Bytes& text, long n) {
    if (n < 0) raise(err::InvalidCall);
    const size_t k = std::min(static_cast<size_t>(n), text.size());
    return text.substr(text.size() - k);
}

Bytes mid(const Bytes& text, long start1, long len) {
    if (start1 < 1 || len < 0) raise(err::InvalidCall);
    const auto start = static_cast<size_t>(start1 - 1);
    if (start >= text.size()) return {};
    return text.substr(start, static_cast<size_t>(len));
}

long instr(long start1, const Bytes& text, const Bytes& pattern) {
    if (start1 < 1) raise(err::InvalidCall);
    const auto start = static_cast<size_t>(start1 - 1);
    if (start > text.size()) return 0;
    const size_t at = text.find(pattern, start);
    return at == Bytes::npos ? 0 : static_cast<long>(at + 1);
}

Bytes upperAscii(const Bytes& text) {
    Bytes out = text;
    for (size_t i = 0; i < out.size(); i += charAt(out, i)) {
        if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    }
    return out;
}

Bytes cutAtCharBoundary(const Bytes& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + charAt(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

Bytes shortenCaption(const Bytes& text, size_t limit, size_t keep) {
    Bytes t = trim(text);
    if (t.size() <= limit) return t;
    return cutAtCharBoundary(t, keep) + "\xA5\xA5\xA5";
}

Bytes dateText(int year, int month, int day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", year, month, day);
    return buf;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

}  // namespace rt
