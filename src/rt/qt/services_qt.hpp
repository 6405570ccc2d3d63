#pragma once
// The real services on Linux with Qt: message and input boxes, folder and file choosers, time,
// environment, key state, clipboard, shell, sound and the window system's pump. Needs a
// QApplication.
//
// Environment variables, named by the program's identity (rt/identity.hpp): <prefix>_SYSTEM_ROOT
// (the Windows folder of the program's world, default the identity's folder below the home
// folder) and <prefix>_PROGRAM_DIR (where the programs live, default the running program's folder).
#include <memory>

#include "rt/services.hpp"

namespace rt::qt {

class View;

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
