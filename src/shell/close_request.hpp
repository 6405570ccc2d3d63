#pragma once
// The close request of the main window: how the operator ends Quorvex.
#include "program/quorvex.hpp"

void MAINFORM_QUERYCLOSE(Quorvex& q, rt::EventArgs& a);
