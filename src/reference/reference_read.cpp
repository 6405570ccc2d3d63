// Start-up read of the reference-interval table "XR_SYSTEM\KIJUN.DA": row i of the table is the
// i-th group of four items of the file (lower male, upper male, lower female, upper female).
#include "reference/reference_read.hpp"

#include "reference/kijun_file.hpp"
#include "rt/error.hpp"

void readReferenceIntervals(Quorvex& q) {
    ReferenceState& r = q.reference;
    if (!KIJUN_EXISTS()) return;

    // This runs before the program's error handler is armed: a damaged file (54, 58), one that
    // cannot be read (75) or one of more than 50 lines (9, the table has no row past 50) ends
    // start-up with the run-time's own report.
    const auto rows = KIJUN_LOAD(q);
    r.READ_COUNTER = static_cast<int>(rows.size());
    if (rows.size() > 50) rt::raise(rt::err::Subscript);
}

namespace reference {

const rt::Bytes& referenceTableFile() {
    static const rt::Bytes name = "XR_SYSTEM\\KIJUN.DA";
    return name;
}

}  // namespace reference
