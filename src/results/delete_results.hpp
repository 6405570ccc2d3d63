#pragma once
// Deleting stored results from the result window: one (marked in its name field), or all (the
// files handed to Zivedo).
#include "program/quorvex.hpp"

void BUTTON230_ON(Quorvex& q);
void BUTTON231_ON(Quorvex& q);

namespace results {
// The files the delete-all looks for, in order: each result file in the data folder and in the
// two per-user copies of the install folder.
std::vector<rt::Bytes> deleteAllCandidates(Quorvex& q);
// The longest wait for Zivedo to end; the data folder's lock is kept past it until Zivedo ends.
inline constexpr int kDeleterWaitMs = 10000;
}  // namespace results
