#pragma once
// Text lists: lines of comma-separated items ("KIJUN.DA", the staff lists, the patient master,
// the deletion list, the CSV exports) and plain line files ("dirs.txt"). One reader and one
// writer for all of them.
#include <string_view>
#include <utility>
#include <vector>

#include "rt/bytes.hpp"

namespace rt {

class TextListReader {
public:
    // Opens for reading; the content is taken as it stands at the open. Missing -> 63; a folder
    // or no access -> 75; bad name -> 55.
    explicit TextListReader(const Bytes& name);

    // True when no byte is left, or exactly one and it is the end mark 0x1A.
    bool atEnd() const;
    // The next item. Leading blanks and NUL bytes are skipped (NULs anywhere). An item ends at ','
    // or ':' outside quotes, at CR (with the LF after it), or at the end (a final 0x1A is the end);
    // a lone LF is an ordinary byte. A quoted item runs to the next '"' (an unclosed one to the line
    // end); blanks after the closing quote are skipped, a second '"' there raises 58 and any other
    // byte ends the item. An unquoted item loses its trailing blanks. Nothing left -> 54.
    Bytes readItem();
    // The next line as written, without its CR LF (a lone LF stays in the line). Nothing left -> 54.
    Bytes readLine();

private:
    size_t end() const;  // where the data ends: before a final 0x1A
    void skipLineEnd();  // after a CR: consumes it and an LF right behind it

    Bytes data_;
    size_t pos_ = 0;
};

// The lines of a text list as they are written: every item in double quotes, items separated by
// commas, CR LF after each row. An item's '"' becomes the full-width quote "＂" (0xFA 0x57, the
// platform's own code for it), its CR or LF a blank, and its NUL bytes are left out (the reader
// skips them), so the list always reads back as written. Built in one buffer, item by item: eight
// bytes that need no change are copied at once, and the buffer grows only when an item may not
// fit the room left.
class TextListLines {
public:
    // Room for this many bytes of lines in all, made at once.
    void reserve(size_t bytes);
    // The next item of the current row.
    void item(std::string_view text) {
        // The comma, the two quotes and at most two bytes for each byte of the item.
        char* out = room(2 * text.size() + 3);
        if (rowStarted_) *out++ = ',';
        rowStarted_ = true;
        *out++ = '"';
        if (!text.empty()) out = putItemBytes(text, out);
        *out++ = '"';
        used_ = static_cast<size_t>(out - text_.data());
    }
    // Ends the current row.
    void endRow();
    void row(const std::vector<Bytes>& items);
    // The bytes written so far.
    size_t size() const { return used_; }
    // The lines written; the writer starts empty again.
    Bytes take();

private:
    // Where the next bytes go, with room for at least `bytes` of them.
    char* room(size_t bytes) {
        if (text_.size() - used_ < bytes) grow(bytes);
        return text_.data() + used_;
    }
    void grow(size_t bytes);
    // Writes an item's bytes as a list carries them at `out`, with room for two bytes for each;
    // returns the end.
    static char* putItemBytes(std::string_view text, char* out);

    Bytes text_;  // the lines written, then the room not yet written
    size_t used_ = 0;
    bool rowStarted_ = false;
};

// Rewrites a text list whole (atomically): its lines as TextListLines writes them, one 0x1A at
// the end. `EndMark::Left` leaves the 0x1A out (files for other programs: the CSV exports).
enum class EndMark { Written, Left };
void writeTextList(const Bytes& name, const std::vector<std::vector<Bytes>>& rows, EndMark end = EndMark::Written);
// Rewrites a line file whole (atomically): each line and CR LF, one 0x1A at the end.
void writeLines(const Bytes& name, const std::vector<Bytes>& lines);

}  // namespace rt
