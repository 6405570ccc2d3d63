#pragma once
// The examination on the main window as one stored result, and back.
#include "results/result_store.hpp"

namespace results {

// The main window's fields (trimmed), the staff positions, the image sheet and the comments.
StoredResult currentResult(Quorvex& q);

// The first optional value (1..12) whose trimmed text is longer than its 7-byte slot; 0 when all fit.
int optionalValueTooLong(Quorvex& q);

}  // namespace results
