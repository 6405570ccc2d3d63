#include "rt/textlist.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "rt/error.hpp"
#include "rt/files.hpp"

namespace rt {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kQuote = '"';
constexpr char kNul = '\0';
constexpr char kBlank = ' ';
constexpr char kEndMark = '\x1A';
constexpr const char* kFullWidthQuote = "\xFA\x57";  // "＂" in cp932

// The bytes an item cannot carry as they are: its quote, CR, LF and NUL.
constexpr std::array<bool, 256> kChanged = [] {
    std::array<bool, 256> changed{};
    for (const char c : {kQuote, kCR, kLF, kNul}) changed[static_cast<unsigned char>(c)] = true;
    return changed;
}();

// The bytes among eight, read as one word, that an item cannot carry as they are: the top bit of
// each such byte set (none set when there is none). A byte is found as a zero byte once the byte
// sought is taken away from it.
std::uint64_t changedMarks(std::uint64_t eight) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    const auto zeros = [](std::uint64_t w) { return (w - kOnes) & ~w & kTops; };
    return zeros(eight) | zeros(eight ^ (kOnes * '"')) | zeros(eight ^ (kOnes * '\r')) | zeros(eight ^ (kOnes * '\n'));
}

// Writes one byte of an item as a list carries it at `out`; returns the end.
char* putItemByte(char c, char* out) {
    if (!kChanged[static_cast<unsigned char>(c)]) {
        *out++ = c;
    } else if (c == kQuote) {
        *out++ = kFullWidthQuote[0];
        *out++ = kFullWidthQuote[1];
    } else if (c == kCR || c == kLF) {
        *out++ = kBlank;
    }
    // A NUL is dropped: the reader skips NUL bytes wherever they stand (lists padded with them
    // exist), so an item written with one would not read back as written.
    return out;
}

bool isSeparator(char c) { return c == ',' || c == ':'; }

void dropTrailingBlanks(Bytes& text) {
    const size_t last = text.find_last_not_of(kBlank);
    text.erase(last == Bytes::npos ? 0 : last + 1);
}

}  // namespace

TextListReader::TextListReader(const Bytes& name) : data_(readWholeFile(name)) {}

size_t TextListReader::end() const {
    return (!data_.empty() && data_.back() == kEndMark) ? data_.size() - 1 : data_.size();
}

bool TextListReader::atEnd() const { return pos_ >= end(); }

void TextListReader::skipLineEnd() {
    ++pos_;
    if (pos_ < end() && data_[pos_] == kLF) ++pos_;
}

Bytes TextListReader::readItem() {
    if (atEnd()) raise(err::ReadPastEnd);
    const size_t stop = end();
    while (pos_ < stop && (data_[pos_] == kBlank || data_[pos_] == kNul)) ++pos_;

    Bytes item;
    if (pos_ < stop && data_[pos_] == kQuote) {
        ++pos_;
        while (pos_ < stop && data_[pos_] != kQuote) {
            if (data_[pos_] == kCR) {  // a quote left open ends with its line
                skipLineEnd();
                dropTrailingBlanks(item);
                return item;
            }
            if (data_[pos_] != kNul) item += data_[pos_];
            ++pos_;
        }
        if (pos_ >= stop) {  // open at the end of the file
            dropTrailingBlanks(item);
            return item;
        }
        ++pos_;  // closing quote
        while (pos_ < stop && (data_[pos_] == kBlank || data_[pos_] == kNul)) ++pos_;
        if (pos_ >= stop) return item;
        if (data_[pos_] == kQuote) raise(err::BadQuote);
        if (data_[pos_] == kCR) {
            skipLineEnd();
        } else {
            ++pos_;  // a separator, or any other byte: ends the item and goes with it
        }
        return item;
    }

    while (pos_ < stop) {
        const char c = data_[pos_];
        if (isSeparator(c)) {
            ++pos_;
            break;
        }
        if (c == kCR) {
            skipLineEnd();
            break;
        }
        if (c != kNul) item += c;
        ++pos_;
    }
    dropTrailingBlanks(item);
    return item;
}

Bytes TextListReader::readLine() {
    if (atEnd()) raise(err::ReadPastEnd);
    const size_t stop = end();
    const size_t begin = pos_;
    while (pos_ < stop && data_[pos_] != kCR) ++pos_;
    Bytes line = data_.substr(begin, pos_ - begin);
    if (pos_ < stop) skipLineEnd();
    return line;
}

void TextListLines::grow(size_t bytes) { text_.resize(std::max(2 * text_.size(), used_ + bytes)); }

void TextListLines::reserve(size_t bytes) {
    if (text_.size() < bytes) text_.resize(bytes);
}

// Eight bytes are read at a time while eight are left, and eight that need no change (most) are
// copied as they are; the rest go byte by byte.
char* TextListLines::putItemBytes(std::string_view text, char* out) {
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, text.data() + i, 8);
        if (changedMarks(eight) == 0) {
            std::memcpy(out, &eight, 8);
            out += 8;
        } else {
            for (size_t k = i; k < i + 8; ++k) out = putItemByte(text[k], out);
        }
    }
    for (; i < text.size(); ++i) out = putItemByte(text[i], out);
    return out;
}

void TextListLines::endRow() {
    char* out = room(2);
    *out++ = kCR;
    *out++ = kLF;
    used_ += 2;
    rowStarted_ = false;
}

void TextListLines::row(const std::vector<Bytes>& items) {
    for (const Bytes& i : items) item(i);
    endRow();
}

Bytes TextListLines::take() {
    text_.resize(used_);
    used_ = 0;
    rowStarted_ = false;
    return std::move(text_);
}

void writeTextList(const Bytes& name, const std::vector<std::vector<Bytes>>& rows, EndMark end) {
    TextListLines lines;
    size_t size = 1;
    for (const auto& row : rows)
        for (const Bytes& item : row) size += item.size() + 3;
    lines.reserve(size + 2 * rows.size());
    for (const auto& row : rows) lines.row(row);
    Bytes content = lines.take();
    if (end == EndMark::Written) content += kEndMark;
    writeFileAtomic(name, content);
}

void writeLines(const Bytes& name, const std::vector<Bytes>& lines) {
    Bytes content;
    for (const auto& line : lines) content += line + "\r\n";
    content += kEndMark;
    writeFileAtomic(name, content);
}

}  // namespace rt
