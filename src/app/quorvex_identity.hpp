#pragma once
// Quorvex as the run-time knows it: its name, its environment variables (QUORVEX_SYSTEM_ROOT,
// QUORVEX_PROGRAM_DIR), its artwork (resources/quorvex_resources.qrc, prefix "/quorvex") and the
// help behind the run-time's error report: the readme in the working folder, which the version
// window opens too. Zivedo works in the same world, so it reads the same variables.
#include "rt/identity.hpp"

namespace app {

inline rt::Identity quorvexIdentity() {
    return {"Quorvex", "QUORVEX", ".local/share/quorvex-system", ":/quorvex", "readme.txt"};
}

}  // namespace app
