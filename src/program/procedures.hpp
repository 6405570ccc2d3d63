#pragma once
// Registration of event procedures: "BUTTON169_ON" -> the routine that handles it.
#include <string_view>

#include "program/quorvex.hpp"

using PlainProcedure = void (*)(Quorvex&);
using ArgsProcedure = void (*)(Quorvex&, rt::EventArgs&);
using NumberedProcedure = void (*)(Quorvex&, int);

void addProcedure(Quorvex& q, std::string_view name, PlainProcedure fn);
void addProcedure(Quorvex& q, std::string_view name, ArgsProcedure fn);
// One routine serving several controls: it is told which one (an item, a group) by `n`.
void addProcedure(Quorvex& q, std::string_view name, NumberedProcedure fn, int n);
