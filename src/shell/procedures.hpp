#pragma once
// Registration of event procedures: "BUTTON169_ON" -> the routine that handles it.
#include <string_view>

#include "shell/quorvex.hpp"

using PlainProcedure = void (*)(Quorvex&);
using ArgsProcedure = void (*)(Quorvex&, rt::EventArgs&);

void addProcedure(Quorvex& q, std::string_view name, PlainProcedure fn);
void addProcedure(Quorvex& q, std::string_view name, ArgsProcedure fn);
