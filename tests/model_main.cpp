#include <gtest/gtest.h>

#include "rt/gui_init.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The drawing surfaces render text, which needs the GUI library (on the offscreen platform).
    rt::ensureGuiApplication();
    return RUN_ALL_TESTS();
}
