#pragma once
// The patient master "MEIBO_DOC" and the rows its window lists. Reading and writing go through
// the one text-list reader and writer; every rewrite is whole and atomic.
#include <vector>

#include "people/people_state.hpp"

namespace people {

// The master's path (folder "XR_SYSTEM", no extension).
const rt::Bytes& masterFile();
// Whether a directory search finds the master (a folder of that name counts).
bool masterFound();

// Every line of a text list of `items` items a line; a short last line reads its missing items as
// empty. Errors of the file are raised (63 missing, 75 a folder or no access, 58 a bad item).
std::vector<std::vector<rt::Bytes>> readRows(const rt::Bytes& file, size_t items);

// The master as the file holds it now; missing = no line.
std::vector<PATIENT_LINE> readMaster();
// Rewrites the master whole: every item trimmed; lines of only empty items left out; a master
// with no line left is written as its one line of six empty items.
void writeMaster(const std::vector<PATIENT_LINE>& lines);

// A line lists a patient when its kana name is not empty once trimmed.
bool listsPatient(const PATIENT_LINE& line);
// The highest numeric ID among the listed lines (0 when none is positive), plus 1, as digits.
rt::Bytes nextPatientId(const std::vector<PATIENT_LINE>& lines);

// A text cut to `width` bytes at a character boundary and padded with blanks to `width`.
rt::Bytes column(const rt::Bytes& text, size_t width);
// The list row of patient row n (145 bytes, without the 41 blanks added in the list).
rt::Bytes patientListLine(int n, const PATIENT_LINE& line);
// The rows of a master: the listed lines in file order, and the line each shows. With a stop, the
// rows end before the named line that makes the count reach `stopAt`.
struct MasterRows {
    std::vector<rt::Bytes> text;  // as put into the list (with the 41 blanks)
    std::vector<rt::Bytes> line;  // PATIENT_LIST_LINE
    std::vector<int> lineIndex;   // the master line each row shows (from 0)
    int count = 0;                // RECORD_COUNT: listed rows, or the stop's count
    bool stopped = false;
};
MasterRows masterRows(const std::vector<PATIENT_LINE>& lines, int stopAt = 0);

inline constexpr int kMasterCapacity = 20000;  // lines a master holds
inline constexpr int kOpeningStop = 19999;     // the opening's load stops at this count

}  // namespace people
