#pragma once
// The staff lists "ADD_DOC" (1, doctors) and "ADD_TEC" (2, technicians) and their choosers.
#include <array>
#include <functional>
#include <vector>

#include "program/quorvex.hpp"

// Start-up steps: the captions of the two lists and their choosers' face, then the names.
void captionStaffLists(Quorvex& q);
void fillStaffLists(Quorvex& q);

namespace people {

// The list file of staff list k.
rt::Bytes staffListFile(int k);

// The chooser entry or list row of the p-th name (the name trimmed).
using StaffRow = std::function<rt::Bytes(int p, const rt::Bytes& name)>;
// Reads staff list k into OPTION_LIST_NUMBER(k, p) / OPTION_LIST_NAME(k, p) and gives `target`
// the row of each name after the entries it holds. Only named lines are kept, so entry p and
// position p are the p-th name of the file whatever empty lines stand before it; at most 200
// names are read. Returns the number of names. Errors of the file reach the caller (`target`
// then shows the names read before the error).
int loadStaffList(Quorvex& q, int k, rt::Control& target, const StaffRow& row);
// The choosers' form of it: each name trimmed after `prefix`.
int loadStaffList(Quorvex& q, int k, rt::Control& chooser, const rt::Bytes& prefix);

inline constexpr int kMaxStaff = 200;  // names a list holds

// Every named line of list k's file (number and name as read), however many: the rewrites keep
// the names beyond the 200 listed. A missing file has none.
using STAFF_LINE = std::array<rt::Bytes, 2>;
std::vector<STAFF_LINE> readStaffNames(int k);
// Rewrites list k whole: numbers and names trimmed; a list with no name left is its one line of
// two empty items.
void writeStaffNames(int k, const std::vector<STAFF_LINE>& entries);
// The staff window's row of name p (" 9  ", " 10 ", " 200", two blanks, the trimmed name).
rt::Bytes staffListLine(int p, const rt::Bytes& name);

}  // namespace people
