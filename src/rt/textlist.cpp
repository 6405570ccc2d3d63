#include "rt/textlist.hpp"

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

bool isSeparator(char c) { return c == ',' || c == ':'; }

void dropTrailingBlanks(Bytes& text) {
    const size_t last = text.find_last_not_of(kBlank);
    text.erase(last == Bytes::npos ? 0 : last + 1);
}

// An item as the list can carry it, in its quotes, appended to `out`.
void appendListItem(Bytes& out, const Bytes& item) {
    out += kQuote;
    for (const char c : item) {
        if (c == kQuote) {
            out += kFullWidthQuote;
        } else if (c == kCR || c == kLF) {
            out += kBlank;
        } else if (c == kNul) {
            // dropped: the reader skips NUL bytes wherever they stand (lists padded with them
            // exist), so an item written with one would not read back as written
        } else {
            out += c;
        }
    }
    out += kQuote;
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

void writeTextList(const Bytes& name, const std::vector<std::vector<Bytes>>& rows, EndMark end) {
    Bytes content;
    size_t size = 1;
    for (const auto& row : rows)
        for (const Bytes& item : row) size += item.size() + 3;
    content.reserve(size + 2 * rows.size());
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) content += ',';
            appendListItem(content, row[i]);
        }
        content += "\r\n";
    }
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
