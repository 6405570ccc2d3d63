#pragma once
// The histogram's event procedures by name: the switch and the four bar-count boxes.
#include "program/quorvex.hpp"

void registerHistogramProcedures(Quorvex& q);
