#pragma once
// Report printing: the PRINTER button, the print window and the one-page report.
#include "program/quorvex.hpp"

void registerReportProcedures(Quorvex& q);
