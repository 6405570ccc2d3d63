#pragma once
// The result files at start-up: the data folder, the number of stored results, and the comment
// file they need.
#include "program/quorvex.hpp"

// Start-up step: the recorded data folder, the result count, a missing comment file made.
void prepareResultFiles(Quorvex& q);

namespace results {

// The result folder "Zornak_F" of a data folder (a prefix: "" or a folder ending in "\").
rt::Bytes resultFolderOf(const rt::Bytes& dataFolder);
// A result file of the data folder's "Zornak_F".
rt::Bytes resultFile(Quorvex& q, const char* name);

}  // namespace results
