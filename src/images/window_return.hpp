#pragma once
// The way back from the image sheet and the comment window to the main window.
#include "program/quorvex.hpp"

namespace images {

// Shows the main window, closes `window` (when it is still there), activates and enables the main
// window and hands the focus to the key-capture field.
void returnToMainWindow(Quorvex& q, rt::FormRef& window);

}  // namespace images
