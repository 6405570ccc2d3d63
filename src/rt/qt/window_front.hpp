#pragma once
// Bringing one of the program's windows in front of its others, active. Two occasions differ: the
// program activating a window of its own (the main window it comes back to), and a window that
// waits for the operator (a box, the toolkit's print dialog or chooser, a window over the disabled
// main window) brought back in front of a window it blocks that the operator clicked meanwhile.
class QWidget;

namespace rt::qt {

// The program asks for a shown window to be the active one: raised and activated on X. On
// Wayland a program's activation of its own window is only a wish (sway marks the window urgent
// and leaves it where it is); the desktop itself puts a new window in front and gives the
// keyboard back to the window under one that goes. The window is never hidden for it.
void activate(QWidget& window);
// Whether the window system takes a program's activation of its own window only as a wish
// (Wayland).
bool activationIsAWish();
// The window shown anew by the window system alone: it comes in front and active as every new
// window does. The toolkit's window keeps its state: text, caret and selection, the dialog's own
// loop, its place where the desktop leaves the place to the program (X).
void showAnew(QWidget& window);

}  // namespace rt::qt
