// Start-up read of the reference-interval table "XR_SYSTEM\KIJUN.DA": row i of the table is the
// i-th group of four items of the file (lower male, upper male, lower female, upper female).
#include "reference/reference_read.hpp"

#include "rt/files.hpp"

const rt::Bytes& referenceTableFile() {
    static const rt::Bytes name = "XR_SYSTEM\\KIJUN.DA";
    return name;
}

void readReferenceIntervals(Quorvex& q) {
    ReferenceState& r = q.reference;
    const rt::Bytes& name = referenceTableFile();
    r.FILE_FOUND_FLAG = "";
    // The presence test is a directory search for the exact name, so a folder of that name
    // counts as present (and opening it then fails).
    r.FILE_FOUND_FLAG = rt::entryFound(name) ? "1" : "0";
    if (r.FILE_FOUND_FLAG != "1") return;

    rt::TextListReader file(name);
    r.READ_COUNTER = 0;
    while (!file.atEnd()) {
        r.READ_COUNTER += 1;
        rt::Bytes items[4];
        for (rt::Bytes& item : items) item = file.readItem();
        // Stored only when all four were read; a 51st row fails with error 9 before storing.
        r.REF_LOWER_MALE(r.READ_COUNTER) = items[0];
        r.REF_UPPER_MALE(r.READ_COUNTER) = items[1];
        r.REF_LOWER_FEMALE(r.READ_COUNTER) = items[2];
        r.REF_UPPER_FEMALE(r.READ_COUNTER) = items[3];
    }
}
