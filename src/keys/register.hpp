#pragma once
// Key assignment: the key window and the key display, their event procedures.
#include "program/quorvex.hpp"

void registerKeysProcedures(Quorvex& q);
