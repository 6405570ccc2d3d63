#pragma once
// Result records: the data folder and the current record.
#include "rt/bytes.hpp"

struct ResultsState {};
