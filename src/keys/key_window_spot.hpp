#pragma once
// The "keyboard" spot of the main window, which opens the key-assignment window FORM4.
#include "program/painted_spot.hpp"

inline constexpr PaintedSpot kKeyWindowSpot = panelSpot({37, 679, 147, 701}, 30);
