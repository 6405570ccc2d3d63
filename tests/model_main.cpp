#include <gtest/gtest.h>

#include "app/quorvex_identity.hpp"
#include "rt/gui_init.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    rt::setIdentity(app::quorvexIdentity());  // the suites run Quorvex, with its artwork
    // The drawing surfaces render text, which needs the GUI library (on the offscreen platform).
    rt::ensureGuiApplication();
    return RUN_ALL_TESTS();
}
