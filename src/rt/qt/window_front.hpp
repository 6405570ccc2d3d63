#pragma once
// Bringing one of the program's windows in front of its others, active, where the window system
// keeps no window on top: the window over a disabled main window, the box over a blocked one.
class QWidget;

namespace rt::qt {

// The shown window in front and active, whatever the window system thinks of a program
// activating its own windows. A box shown this way must run on a loop that its hiding does not
// end (QDialog::exec's does).
void bringToFront(QWidget& window);
// Whether bringing a window in front shows it anew here (Wayland): a window that takes no input
// then stays where it is.
bool frontMeansShowingAnew();

}  // namespace rt::qt
