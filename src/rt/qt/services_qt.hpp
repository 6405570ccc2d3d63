#pragma once
// The real services on Linux with Qt: message and input boxes, folder and file choosers, time,
// environment, key state, clipboard, shell, sound and the window system's pump. Needs a
// QApplication.
//
// Environment variables, named by the program's identity (rt/identity.hpp): <prefix>_SYSTEM_ROOT
// (the Windows folder of the program's world, default the identity's folder below the home
// folder), <prefix>_PROGRAM_DIR (where the programs live, default the running program's folder)
// and <prefix>_BOOT_RECORD_ROOT (below which each user's record of its boots lies, default
// /var/tmp: rt/boot_record.hpp).
#include <memory>

#include "rt/services.hpp"

namespace rt::qt {

class View;

// Closes every message box of the program that is on the screen, each answered as if the
// operator had chosen what leaves everything as it was: Cancel where the box has it, else No, else
// OK. For a question that nobody needs any more (the log-off it asks about was cancelled, or the
// session manager that asked is gone). The boxes close once the current window message is handled.
void withdrawOpenBoxes();

class RealServices {
public:
    RealServices();
    ~RealServices();
    RealServices(const RealServices&) = delete;
    RealServices& operator=(const RealServices&) = delete;

    // The services for Runtime's constructor; valid while this object lives.
    Services services() const;
    // Boxes get their owner window from the view; pumps repaint its windows and wake on its input.
    void attachView(View& view);

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace rt::qt
