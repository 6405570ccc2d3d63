#pragma once
// The environment checks of the main window's first start; each ends the program or shows its
// message itself.
#include "program/quorvex.hpp"

namespace shell {
void checkRuntimeLibraries(Quorvex& q);
void checkInstallLocation(Quorvex& q);
// Whether the program may run from that folder on a platform of that version value.
bool installLocationAccepted(const rt::Bytes& versionValue, const rt::Bytes& currentFolder);
void checkScreenWidth(Quorvex& q);
}  // namespace shell
