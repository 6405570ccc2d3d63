#include "rt/textlist.hpp"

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

// Whether any of eight bytes needs changing, tested at once (a zero byte, or a byte that is zero
// once the byte sought is taken away from it, sets a top bit here).
bool holdsChanged(std::uint64_t eight) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    const auto hasZero = [](std::uint64_t w) { return ((w - kOnes) & ~w & kTops) != 0; };
    return hasZero(eight) || hasZero(eight ^ (kOnes * '"')) || hasZero(eight ^ (kOnes * '\r')) ||
           hasZero(eight ^ (kOnes * '\n'));
}

// Whether an item holds a byte that needs changing, eight bytes at a time: most items hold none.
bool needsChange(std::string_view text) {
    std::uint64_t eight = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::memcpy(&eight, text.data() + i, 8);
        if (holdsChanged(eight)) return true;
    }
    if (i == text.size()) return false;
    eight = 0x6161616161616161;  // the rest after letters that need no change
    std::memcpy(&eight, text.data() + i, text.size() - i);
    return holdsChanged(eight);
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

void TextListLines::item(std::string_view text) {
    text_.append(rowStarted_ ? ",\"" : "\"");
    rowStarted_ = true;
    if (!needsChange(text)) {
        text_.append(text);
        text_ += kQuote;
        return;
    }
    size_t plain = 0;  // the start of the bytes not yet copied
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!kChanged[static_cast<unsigned char>(c)]) continue;
        text_.append(text.substr(plain, i - plain));
        plain = i + 1;
        if (c == kQuote) {
            text_ += kFullWidthQuote;
        } else if (c == kCR || c == kLF) {
            text_ += kBlank;
        }
        // A NUL is dropped: the reader skips NUL bytes wherever they stand (lists padded with
        // them exist), so an item written with one would not read back as written.
    }
    text_.append(text.substr(plain));
    text_ += kQuote;
}

void TextListLines::endRow() {
    text_ += "\r\n";
    rowStarted_ = false;
}

void TextListLines::row(const std::vector<Bytes>& items) {
    for (const Bytes& i : items) item(i);
    endRow();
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
