/*
 * Turns an edit's text into a line list and reads that list back. LINE_LIST_FILL stores each line
 * framed by the LF and CR of the breaks around it, and linesOf strips that framing again.
 */
#include "images/line_list.hpp"

#include "images/picture_kit.hpp"
#include "program/unsaved_changes.hpp"
#include "rt/text.hpp"

void LINE_LIST_FILL(Quorvex& q, rt::Control& edit, rt::Control& list) {
    countChange(q);
    const rt::Bytes text = rt::trim(edit.text()) + "\r\n";
    std::vector<rt::Bytes> entries;
    size_t previous = rt::Bytes::npos;  // where the CR of the last break stands
    // Example: "ab\r\ncd" becomes "ab\r\ncd\r\n". The break at 2 gives "ab", and the break at 6
    // gives substr(3, 4) = "\ncd\r".
    for (size_t at = text.find("\r\n"); at != rt::Bytes::npos; at = text.find("\r\n", at + 1)) {
        if (previous == rt::Bytes::npos) entries.push_back(rt::trim(text.substr(0, at)));
        else entries.push_back(text.substr(previous + 1, at - previous));  // LF, the line, CR
        previous = at;
    }
    list.setItems(std::move(entries));
    edit.scrollToStart();
}

namespace images {

std::vector<rt::Bytes> linesOf(const rt::Control& list, int count) {
    std::vector<rt::Bytes> lines;
    for (int k = 1; k <= count; ++k) {
        rt::Bytes line = trimRight(list.item(k - 1));
        line = line.substr(0, line.find('\r'));
        // Entry 1 has no LF in front, so only later lines lose their first byte.
        if (k >= 2) line = line.empty() ? line : line.substr(1);  // the LF of the break before it
        lines.push_back(trimRight(line));
    }
    return lines;
}

}  // namespace images
