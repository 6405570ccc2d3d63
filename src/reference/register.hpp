#pragma once
// Reference intervals and optional values: the event procedures by name.
#include "program/quorvex.hpp"

void registerReferenceProcedures(Quorvex& q);
