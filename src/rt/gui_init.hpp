#pragma once
// The GUI application object that fonts and text drawing need. The programs create their own
// (a QApplication); model tests and tools get an off-screen one here.
#include <string>

namespace rt {

// Creates a QGuiApplication on the "offscreen" platform when no application object exists yet.
// Its screen is 1280 x 1024, as large as the laboratory displays the program is made for.
void ensureGuiApplication();

// The platform name for an off-screen session with that screen, "offscreen:configfile=<file>"
// (the small configuration file is written on first use).
std::string offscreenPlatform();

}  // namespace rt
