#pragma once
// The bar chart of the item percentages.
#include "rt/bytes.hpp"

struct HistogramState {};
