#pragma once
// The version window FORM12: the program's name and version, the readme, and the inquiry mail.
#include "program/quorvex.hpp"

namespace shell {
// The mail link for an inquiry: address, subject and body, percent-encoded as UTF-8.
rt::Bytes inquiryMailLink(Quorvex& q);
}  // namespace shell

void FORM12_START(Quorvex& q);
void BUTTON239_ON(Quorvex& q);  // O  K
void BUTTON248_ON(Quorvex& q);  // Readme.txt
void FORM12_MOUSEMOVE(Quorvex& q, rt::EventArgs& a);
void FORM12_MOUSEDOWN(Quorvex& q, rt::EventArgs& a);
