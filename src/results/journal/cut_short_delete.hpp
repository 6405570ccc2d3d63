#pragma once
// A delete of all results cut short: Zivedo deletes DATA_A.QV first, so when it was stopped
// between its deletes (killed, the machine off) the result folder holds no stored result in
// DATA_A.QV while DATA_B.QV or DATA_C.QV still hold records of the deleted database. A save into
// such files would write its record 1 over theirs and leave the three files disagreeing, with the
// deleted results' images and comments outliving the delete. The save finishes the delete first.
#include <vector>

#include "program/quorvex.hpp"

namespace results {

struct FinishedDelete {
    std::vector<rt::Bytes> removed;  // the leftover files removed, for good on the disk
    rt::Bytes failedFile;            // the leftover that could not be removed: nothing may be saved
};

// With the data folder's lock held: when the result folder holds a delete of all results cut
// short, its leftover files are removed, each removal flushed to the disk. Nothing removed when the
// files agree, or when DATA_A.QV cannot be read.
FinishedDelete finishCutShortDelete(Quorvex& q);

}  // namespace results
