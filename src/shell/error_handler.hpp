#pragma once
// The program-wide error handler: the last net for every error that no procedure handles.
#include "program/quorvex.hpp"

// Start-up step: the handler armed.
void armErrorHandler(Quorvex& q);

namespace shell {
// 55 "BAD FILE" and go on; 54 and 1017 two boxes and the end; others go on silently.
void programErrorHandler(Quorvex& q, int number);
}  // namespace shell
