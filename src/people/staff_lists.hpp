#pragma once
// The staff lists "ADD_DOC" (1, doctors) and "ADD_TEC" (2, technicians) and their choosers.
#include "program/quorvex.hpp"

// The list file of staff list k.
rt::Bytes staffListFile(int k);
// Reads staff list k into OPTION_LIST_NUMBER(k, p) / OPTION_LIST_NAME(k, p) and gives `chooser`
// each name, trimmed and after `prefix`, after the entries it holds. Only named lines are kept, so
// entry p and chooser position p are the p-th name of the file whatever empty lines stand before
// it; at most 200 names are read. Returns the number of names. Errors of the file reach the
// caller (the chooser then shows the names read before the error).
int loadStaffList(Quorvex& q, int k, rt::Control& chooser, const rt::Bytes& prefix);

// Start-up steps: the captions of the two lists and their choosers' face, then the names.
void captionStaffLists(Quorvex& q);
void fillStaffLists(Quorvex& q);
