/*
 * Builds the reference window's list. rowLabels names rows 1..47 from the stored names or a
 * default, and listLine lays a label and four bounds into fixed columns. REF_LIST_FILL reads the
 * file once and lists its first `limit` lines with those labels.
 */
#include "reference/reference_rows.hpp"

#include <algorithm>
#include <cstdio>

#include "program/kisodata_file.hpp"
#include "reference/reference_guard.hpp"
#include "rt/text.hpp"

namespace reference {
namespace {

constexpr size_t kLabelWidth = 20, kBoundWidth = 16, kTailBlanks = 37;
const char* const kSeparator = " | ";

// The default name of a row whose name is blank.
rt::Bytes defaultLabel(int row) {
    char text[20];
    // Row 7 gives "ITEM_07", row 34 gives "SUM OF ITEM_2" and row 47 gives "OTH_12", and each fits
    // the 20-byte buffer.
    if (row <= 32) std::snprintf(text, sizeof text, "ITEM_%02d", row);
    else if (row <= 35) std::snprintf(text, sizeof text, "SUM OF ITEM_%d", row - 32);
    else std::snprintf(text, sizeof text, "OTH_%02d", row - 35);
    return text;
}

rt::Bytes column(const rt::Bytes& text, size_t width) {
    rt::Bytes c = rt::cutAtCharBoundary(rt::trim(text), width);
    // For example, a 3-byte bound in the 16-byte column gets 13 blanks.
    c.append(width - c.size(), ' ');
    return c;
}

}  // namespace

RowLabels rowLabels(const Quorvex& q) {
    RowLabels labels;
    for (int row = 1; row <= 47; ++row) {
        const rt::Bytes name = rt::trim(kisodata::rowName(q.program, row));
        labels(row) = name.empty() ? defaultLabel(row) : name;
    }
    return labels;
}

rt::Bytes listLine(const rt::Bytes& label, const Row& bounds) {
    rt::Bytes line = column(label, kLabelWidth);
    for (const rt::Bytes& bound : bounds) line += kSeparator + column(bound, kBoundWidth);
    // 20 + 4 × (3 + 16) + 37 = 133 bytes per line.
    return line.append(kTailBlanks, ' ');
}

}  // namespace reference

void REF_LIST_FILL(Quorvex& q, rt::Control& list, const reference::RowLabels& labels, int limit) {
    list.clearItems();
    if (!KIJUN_EXISTS()) return;
    std::vector<reference::Row> rows;
    if (!reference::readingReported(q, [&] { rows = reference::readKijunRows(); })) return;
    // Counts every line read, including those not listed, capped at 32767 to fit the 16-bit count.
    q.people.RECORD_COUNT = static_cast<std::int16_t>(std::min<size_t>(rows.size(), 32767));
    std::vector<rt::Bytes> lines;
    const int shown = std::min(static_cast<int>(rows.size()), limit);
    lines.reserve(static_cast<size_t>(shown));
    // Lines past row 47 have no label; past the limit they are counted, not listed.
    for (int k = 1; k <= shown; ++k) lines.push_back(reference::listLine(labels(k), rows[static_cast<size_t>(k - 1)]));
    list.setItems(std::move(lines));
}
