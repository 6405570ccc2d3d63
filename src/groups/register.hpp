#pragma once
// The groups' event procedures by name.
#include "program/quorvex.hpp"

void registerGroupsProcedures(Quorvex& q);
