/*
 * Goes back through closeIntoMainWindow with KeyField::Focused.
 */
#include "images/window_return.hpp"

#include "program/windows.hpp"

namespace images {

void returnToMainWindow(Quorvex& q, rt::FormRef& window) { closeIntoMainWindow(q, window, KeyField::Focused); }

}  // namespace images
