#pragma once
// The platform's version, read once at start.
#include "program/quorvex.hpp"

// Start-up step: the platform's name and version number.
void detectOsVersion(Quorvex& q);
